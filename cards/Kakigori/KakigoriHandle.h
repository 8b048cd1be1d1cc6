#pragma once

#include "engine/runtime/HandlerList.h"
#include "touch/vyx/VyxBehaviour.h"

#include <glm/vec2.hpp>

namespace engine
{
class PointerEventData;
}

// The shaver's crank: a body on a hinge that the finger turns by torque, reporting each change of its angle.
class KakigoriHandle : public VyxBehaviour
{
    ENGINE_TYPE(KakigoriHandle, VyxBehaviour)
public:
    using RotateEvent = engine::HandlerList<float>;

    static constexpr float REPORT_THRESHOLD = 0.01f; // degrees

    glm::vec2 localTouchStartPosition{0.0f};
    engine::PointerEventData* eventData = nullptr; // the holding finger's latest event
    float prevRotation = 0.0f;
    float rate = 70.0f; // torque per degree of lag and unit of mass
    float forceLimit = 200.0f;
    float touchAngularDrag = 0.0f;
    float freeAngularDrag = 0.0f;
    RotateEvent onHandleRotate;
    engine::HandlerList<> onHandleRelease;

    float rotSpeed() const { return _rotSpeed; }
    float currentRotation() const;

    void Reset();
    void DragUpdate();
    void FreeUpdate() {}
    float CalcAngle() const;
    // The torque for a lag of `angle` degrees, held within the limit.
    float Torque(float angle) const;

    void OnTouchBegan(engine::PointerEventData& e) override;
    void OnTouchMove(engine::PointerEventData& e) override;
    void OnTouchEnd(engine::PointerEventData& e) override;

protected:
    void Awake() override { Reset(); }
    void FixedUpdate() override;
    void Update() override;
    void OnDisable() override { eventData = nullptr; }

private:
    float _rotSpeed = 0.0f;
};
