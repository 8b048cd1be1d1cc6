/*
 * Declares a wheel that is driven by torque from the finger's angle about its hub, with optional
 * limits on its rotation. State passes from the touch handlers to the physics step through
 * eventData and the two stored angles.
 */
#pragma once

#include "engine/object/Ref.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "touch/vyx/VyxCommon.h"
#include "touch/vyx/VyxRotationSnap.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

// Turns the wheel by the finger's turns about its hub, step by step, so circling the hub keeps it spinning.
class BikeWheelDraggableRotate : public VyxCommon
{
    ENGINE_TYPE(BikeWheelDraggableRotate, VyxCommon)
public:
    static constexpr float PI = 3.1415927f;
    static constexpr float RAD_TO_DEG = 57.29578f;

    engine::Ref<VyxBase> target;
    engine::Ref<engine::Rigidbody2D> tgtBody;
    engine::Ref<VyxRotationSnap> RotSnap;
    glm::vec2 targetAnchor{0.0f};
    // Borrowed from the touch system, not owned; null means no finger is driving the wheel.
    engine::PointerEventData* eventData = nullptr;
    float rate = 70.0f;
    float forceLimit = 200.0f;
    bool useAreaLimit = false;
    // Both limits are in degrees and apply only with useAreaLimit.
    float rotMax = 30.0f;
    float rotMin = -30.0f;
    float curAtan = 0.0f;
    float prevAtan = 0.0f;
    float tgtrot = 0.0f;

    void OnTouchBegan(engine::PointerEventData& e) override;
    void OnTouchMove(engine::PointerEventData& e) override;
    void OnTouchEnd(engine::PointerEventData& e) override;

    virtual void InitDrag();
    // Radians turned since prevAtan, brought within half a turn either way.
    virtual float CalcTgtRad();

    void SetAnchor();
    void SetAnchor(glm::vec3 anchor) { targetAnchor = glm::vec2(anchor); }

protected:
    void Awake() override { InitDrag(); }
    void FixedUpdate() override;
    // Drops the borrowed event, so no physics step reads it after a disable.
    void OnDisable() override { eventData = nullptr; }

private:
    float FingerAtan() const;
    void DragStep();
    void FreeStep();
};
