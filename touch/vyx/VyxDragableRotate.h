#pragma once

#include "engine/object/Ref.h"
#include "touch/vyx/VyxCommon.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine
{
class PointerEventData;
}

class VyxRotationSnap;

// Turns a hinged body about its anchor by torque, so that it follows the angle of the owning finger.
class VyxDragableRotate : public VyxCommon
{
    ENGINE_TYPE(VyxDragableRotate, VyxCommon)
public:
    engine::Ref<VyxBase> target;
    engine::Ref<engine::Rigidbody2D> tgtBody;
    glm::vec2 targetAnchor{0.0f};
    engine::Ref<VyxRotationSnap> RotSnap; // switched off while held
    engine::PointerEventData* eventData = nullptr;
    float initRad = 0.0f; // finger angle less body angle at press
    float rate = 70.0f;
    float forceLimit = 200.0f;
    bool useAreaLimit = false;
    float rotMax = 30.0f; // degrees
    float rotMin = -30.0f;

    virtual void InitDrag();
    virtual float CalcTgtRad();
    void SetAnchor();
    void SetAnchor(glm::vec3 point) { targetAnchor = glm::vec2(point); }
    // The world point an object turns about: its 2D hinge's connected anchor, or its own position without a hinge.
    static glm::vec2 HingeAnchor(const engine::Component& turned);

    void OnTouchBegan(engine::PointerEventData& e) override;
    void OnTouchMove(engine::PointerEventData& e) override;
    void OnTouchEnd(engine::PointerEventData& e) override;

protected:
    void Awake() override { InitDrag(); }
    void FixedUpdate() override;
    void OnDisable() override;

private:
    float FingerRad() const;
    void DragStep();
    void FreeStep();
};
