#pragma once

#include "engine/object/Ref.h"
#include "touch/vyx/VyxCommon.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <optional>

namespace engine
{
class PointerEventData;
}

// Pulls a 2D body towards the owning finger by force, so a dragged object keeps colliding and swinging.
class VyxDragable : public VyxCommon
{
    ENGINE_TYPE(VyxDragable, VyxCommon)
public:
    engine::Ref<VyxBase> target;                   // whose body is pulled; this component after creation
    engine::PointerEventData* eventData = nullptr; // the owning finger's latest event; none when not dragging
    glm::vec2 diffFromPivot{0.0f};                 // grab point less the object's position, taken at press
    float rate = 1000.0f;

    float Rate() const { return rate; }
    void SetRate(float value) { rate = value; }

    virtual void InitDrag();
    virtual void DragUpdate();
    virtual glm::vec2 CalcDistance();
    virtual void ReleaseUpdate() {}
    virtual void SetDiffFromPivot(glm::vec2 diff) { diffFromPivot = diff; }

    void OnTouchBegan(engine::PointerEventData& e) override;
    void OnTouchMove(engine::PointerEventData& e) override;
    void OnTouchEnd(engine::PointerEventData& e) override;

protected:
    void Awake() override { InitDrag(); }
    void FixedUpdate() override;
    void Update() override;
    void OnDisable() override;

    // The finger's screen point unprojected by the press camera onto depth 0; none without a press camera.
    static std::optional<glm::vec3> FingerPoint(const engine::PointerEventData* e);
    glm::vec2 Position2D() const;
};
