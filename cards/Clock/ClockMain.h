#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/platform/DeviceClock.h"

#include <utility>

class ClockHandHour;
class ClockHandMin;
class ClockHandWake;

// The clock card: keeps the device's time, and some seconds after the child has let go of the hands runs them
// back to it one minute per frame.
class ClockMain : public engine::Behaviour
{
    ENGINE_TYPE(ClockMain, engine::Behaviour)
public:
    static constexpr float IDLE_SECONDS = 8.0f;

    engine::LocalDateTime dateTime; // the device's local time, read once per frame
    float timeleft = IDLE_SECONDS;  // seconds until the hands run back
    bool IsHandMoving = false;      // running back, or back at the real time with nothing to do

    // The shown time: (hour 0..23, minute 0..59).
    std::pair<int, int> GetClockTime();
    // (real hour - shown hour, wrapped down by a day from 13 on; real minute - shown minute).
    std::pair<int, int> GetDiffForDateTimeAndClockTime();
    void ClockTimeEqualToDateTime();
    // A press on a hand: the hands stay where the child put them for the whole idle time again.
    void ResetIdleCountdown();

    ClockHandHour* HourHand();
    ClockHandMin* MinHand();
    ClockHandWake* WakeHand();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    bool AnyHandGrabbed();

    engine::Ref<ClockHandHour> _hour;
    engine::Ref<ClockHandMin> _min;
    engine::Ref<ClockHandWake> _wake;
};
