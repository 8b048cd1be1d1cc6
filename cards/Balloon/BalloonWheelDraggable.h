#pragma once

#include "cards/Balloon/BalloonWheelRoot.h"
#include "engine/object/Ref.h"
#include "touch/vyx/VyxCommon.h"

#include <glm/vec3.hpp>

// The wheel: a finger turns the assembly about its root and the wheel about itself, each easing a tenth of the
// way to where the finger asks every frame.
class BalloonWheelDraggable : public VyxCommon
{
    ENGINE_TYPE(BalloonWheelDraggable, VyxCommon)
public:
    static constexpr float PI = 3.1415927f;
    static constexpr float RAD_TO_DEG = 57.29578f;

    engine::Ref<BalloonWheelRoot> root;
    glm::vec3 center{0.0f};
    glm::vec3 defRot{0.0f};
    engine::PointerEventData* eventData = nullptr;
    float prevAtanRoot = 0.0f;
    float curAtanRoot = 0.0f;
    float prevAtanThis = 0.0f;
    float curAtanThis = 0.0f;
    float tgtRotRoot = 0.0f;
    float curRotRoot = 0.0f;
    float tgtRotThis = 0.0f;
    float curRotThis = 0.0f;

    void OnTouchBegan(engine::PointerEventData& e) override;
    void OnTouchMove(engine::PointerEventData& e) override;
    void OnTouchEnd(engine::PointerEventData& e) override;

    virtual void InitDrag();
    virtual float CalcTgtRad();
    virtual float CalcTgtRadThis();

protected:
    void Awake() override { InitDrag(); }
    void Update() override;
    void OnDisable() override { eventData = nullptr; }

private:
    float AngleAbout(glm::vec3 point) const;
    static float Wrap(float radians);
};
