/*
 * Reads the device time every frame, sets the hands to it at the start, and counts down the idle
 * time after which they run back. The countdown only decides when: the minute hand picks the
 * direction and does the stepping. IsHandMoving links the two, since the countdown stands still
 * while it is set, and ResetIdleCountdown clears it together with the minute hand's direction
 * flags.
 */
#include "cards/Clock/ClockMain.h"

#include "cards/Clock/ClockHandHour.h"
#include "cards/Clock/ClockHandMin.h"
#include "cards/Clock/ClockHandWake.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"

ENGINE_DEFINE_TYPE(ClockMain)

void ClockMain::Describe(engine::TypeBuilder<ClockMain>& type)
{
    type.Field("timeleft", &ClockMain::timeleft)
        .Field("IsHandMoving", &ClockMain::IsHandMoving)
        .Operation("ClockTimeEqualToDateTime", &ClockMain::ClockTimeEqualToDateTime);
}

void ClockMain::Awake()
{
    // Read here already, so that Start has a time to set the hands to before the first Update.
    dateTime = engine::DeviceClock::Now();
}

void ClockMain::Start()
{
    ClockHandHour* hour = HourHand();
    ClockHandMin* min = MinHand();
    if (!hour || !min)
    {
        engine::Log::Warning(GetGameObject().Path() + ": the clock has no hour or minute hand");
        return;
    }
    hour->ClockHour = dateTime.hour;
    min->ClockMin = dateTime.minute;
    hour->SetAngleByClockTime();
    min->SetAngleByClockMin();
    hour->timestate = hour->ClockHour < 12 ? ClockTimeState::morning : ClockTimeState::afternoon;
}

void ClockMain::Update()
{
    dateTime = engine::DeviceClock::Now();
    // A held hand pauses the countdown without refilling it; the refill comes from
    // ResetIdleCountdown.
    if (AnyHandGrabbed() || IsHandMoving)
        return;
    timeleft -= engine::Time::deltaTime();
    if (timeleft > 0.0f)
        return;
    IsHandMoving = true;
    if (ClockHandMin* min = MinHand())
        min->CheckRotDirection();
    timeleft = IDLE_SECONDS;
}

bool ClockMain::AnyHandGrabbed()
{
    const ClockHand* hands[] = {HourHand(), MinHand(), WakeHand()};
    for (const ClockHand* hand : hands)
        if (hand && hand->IsGrabbed())
            return true;
    return false;
}

std::pair<int, int> ClockMain::GetClockTime()
{
    const ClockHandHour* hour = HourHand();
    const ClockHandMin* min = MinHand();
    // A missing hand counts as 0, so a clock without both reads as midnight.
    return {hour ? hour->ClockHour : 0, min ? min->ClockMin : 0};
}

std::pair<int, int> ClockMain::GetDiffForDateTimeAndClockTime()
{
    const auto [shownHour, shownMinute] = GetClockTime();
    // Real 23:10 against shown 1:50 gives 22, wrapped to -2, and -40 minutes: 160 minutes back.
    // The two parts can differ in sign: real 10:05 against shown 9:50 gives (1, -45), which is 15
    // minutes forward.
    int dh = dateTime.hour - shownHour;
    // Only a difference of 13 hours or more is taken the short way round; one of -13 or less is not.
    if (dh >= 13)
        dh -= 24;
    return {dh, dateTime.minute - shownMinute};
}

void ClockMain::ClockTimeEqualToDateTime()
{
    // Changes only the stored numbers; the hands are not turned here.
    if (ClockHandHour* hour = HourHand())
        hour->ClockHour = dateTime.hour;
    if (ClockHandMin* min = MinHand())
        min->ClockMin = dateTime.minute;
}

void ClockMain::ResetIdleCountdown()
{
    IsHandMoving = false;
    if (ClockHandMin* min = MinHand())
    {
        // Both directions are cleared along with IsHandMoving, so a run back under way ends and
        // the full idle time starts again.
        min->IsRotInClockWise = false;
        min->IsRotInAntiClockWise = false;
    }
    timeleft = IDLE_SECONDS;
}

ClockHandHour* ClockMain::HourHand()
{
    if (!_hour)
        _hour.Reset(engine::FindObjectOfType<ClockHandHour>());
    return _hour.Get();
}

ClockHandMin* ClockMain::MinHand()
{
    if (!_min)
        _min.Reset(engine::FindObjectOfType<ClockHandMin>());
    return _min.Get();
}

ClockHandWake* ClockMain::WakeHand()
{
    if (!_wake)
        _wake.Reset(engine::FindObjectOfType<ClockHandWake>());
    return _wake.Get();
}
