#pragma once

#include "engine/input/PointerEventData.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "touch/vyx/VyxBehaviour.h"

#include <glm/vec3.hpp>

#include <optional>

class ClockMain;

// A hand of the clock that the child turns: while it is held, the finger's direction from the hand's pivot is
// its angle, counter-clockwise in degrees from 12 o'clock, kept in (0, 360].
class ClockHand : public VyxBehaviour
{
    ENGINE_TYPE(ClockHand, VyxBehaviour)
public:
    std::optional<engine::PointerEventData> eventData; // a copy of the dragging finger's last event

    void OnTouchMoveBegan(engine::PointerEventData& data) override;
    void OnTouchMove(engine::PointerEventData& data) override;
    void OnTouchEnd(engine::PointerEventData& data) override;

    virtual void DragUpdate() {}
    virtual void ReleaseUpdate() {}

    // The angle of a hand pointing from the pivot to `point`.
    static float AngleTowards(glm::vec3 pivot, glm::vec3 point);
    // The hand's angle as its rotation reads back, in [0, 360): 12 o'clock reads 0.
    float ReadAngle() const;

protected:
    ClockHand() = default;
    void Update() override;

    // The stored finger on the world plane through the press camera.
    float PointerAngle() const;
    void TurnTo(float angle);
    // The world point of `head`, or one unit up the hand without one.
    glm::vec3 HeadPosition(const engine::Ref<engine::GameObject>& head) const;
    // Positive when the head moved clockwise about the pivot since `lastHead`, negative counter-clockwise.
    float Turning(glm::vec3 head, glm::vec3 lastHead) const;
    ClockMain* Main();

private:
    engine::Ref<ClockMain> _main;
};
