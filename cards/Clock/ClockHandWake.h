#pragma once

#include "cards/Clock/ClockHand.h"
#include "engine/object/Ref.h"

#include <glm/gtc/quaternion.hpp>

#include <memory>

namespace engine
{
class AudioSource;
struct AudioClip;
} // namespace engine

class ClockHandHour;

// The alarm hand: it keeps no time; the alarm rings when the hour hand comes within a few degrees of it, and it
// clicks as it is turned.
class ClockHandWake : public ClockHand
{
    ENGINE_TYPE(ClockHandWake, ClockHand)
public:
    static constexpr float RING_DEGREES = 5.0f;
    static constexpr float CLICK_DEGREES = 10.0f;

    engine::Ref<engine::AudioSource> alarmSE;
    std::shared_ptr<engine::AudioClip> clickSE;
    float curdt = 0.0f;                         // degrees between this hand and the hour hand now
    float lastdt = 0.0f;                        // and in the frame before
    glm::quat clickRot{1.0f, 0.0f, 0.0f, 0.0f}; // the rotation at the last click

    void CheckHandHourRot();

    void OnTouchMoveBegan(engine::PointerEventData& data) override;
    void DragUpdate() override;

    // The angle in degrees between two rotations; 0 when they are all but equal.
    static float AngleBetween(glm::quat a, glm::quat b);

protected:
    void Start() override;
    // After every hand's frame step, so the hour hand is read where it stands in this frame.
    void LateUpdate() override;

private:
    ClockHandHour* HourHand();

    engine::Ref<ClockHandHour> _hour;
};
