/*
 * Keeps the minute hand's angle and ClockMin in step and carries full turns over to the hour hand.
 * Dragging follows the finger, while the two rotation flags make Update step one minute a frame
 * until the clock matches the main object's dateTime. Each hand sets the other's angle directly
 * rather than through its DragUpdate, so the updates don't chase each other.
 */
#include "cards/Clock/ClockHandMin.h"

#include "cards/Clock/ClockHandHour.h"
#include "cards/Clock/ClockMain.h"
#include "engine/object/Objects.h"
#include "engine/object/TypeBuilder.h"

#include <cmath>

ENGINE_DEFINE_TYPE(ClockHandMin)

void ClockHandMin::Describe(engine::TypeBuilder<ClockHandMin>& type)
{
    type.Field("ClockMin", &ClockHandMin::ClockMin)
        .Field("head", &ClockHandMin::head)
        .Operation("UpDateMinInClockWise", &ClockHandMin::UpDateMinInClockWise)
        .Operation("UpDateMinInAntiClockWise", &ClockHandMin::UpDateMinInAntiClockWise);
}

void ClockHandMin::SetAngle(float angle)
{
    lastAngle = curAngle;
    lastHeadPos = HeadPosition(head);
    curAngle = angle;
    TurnTo(angle);
}

void ClockHandMin::SetClockMinByAngle()
{
    // Six degrees a minute: 270 gives 90 / 6 = 15, and 360 gives 0.
    ClockMin = static_cast<int>(std::floor((360.0f - curAngle) / 6.0f));
}

void ClockHandMin::SetAngleByClockMin()
{
    SetAngle(360.0f - 6.0f * static_cast<float>(ClockMin));
}

void ClockHandMin::SetAngleByHourAngle()
{
    const ClockHandHour* hour = HourHand();
    if (!hour)
        return;
    // The hour hand's 30 degrees stretch over a full turn: at 255 the remainder is 15, and 15 * 12
    // = 180 is half past.
    float angle = std::fmod(hour->curAngle, 30.0f) * 12.0f;
    // An hour hand on a full hour gives 0, which is 12 o'clock: kept as 360 so the minute reads 0, not 60.
    if (angle <= 0.0f)
        angle += 360.0f;
    SetAngle(angle);
    SetClockMinByAngle();
}

void ClockHandMin::CheckOver12Min()
{
    ClockHandHour* hour = HourHand();
    if (!hour)
        return;
    const float turning = Turning(HeadPosition(head), lastHeadPos);
    int delta = 0;
    // Stepping from minute 59 to 0 takes the angle from 6 to 360 while turning clockwise, so the
    // hour goes up by one.
    if (turning > 0.0f && curAngle > lastAngle)
        delta = 1;
    else if (turning < 0.0f && curAngle < lastAngle)
        delta = -1;
    if (delta == 0)
        return;
    hour->SetClockHourByAngle();
    hour->ClockHour = (hour->ClockHour + delta + 24) % 24;
    hour->SetAngleByClockTime();
}

void ClockHandMin::CheckRotDirection()
{
    ClockMain* main = Main();
    if (!main)
        return;
    const auto [dh, dm] = main->GetDiffForDateTimeAndClockTime();
    bool forward = false;
    bool backward = false;
    // A negative hour difference turns the hands back and a positive one forward, except 12, where
    // the minutes decide as they do at 0. When they are equal too, neither flag is set.
    if (dh < 0)
        backward = true;
    else if (dh == 0 || dh == 12)
    {
        // Twelve hours apart the same minute is the other way round the dial.
        const bool later = dh == 0 ? dm > 0 : dm < 0;
        const bool earlier = dh == 0 ? dm < 0 : dm > 0;
        forward = later;
        backward = earlier;
    }
    else
        forward = true;
    IsRotInClockWise = forward;
    IsRotInAntiClockWise = backward;
}

void ClockHandMin::UpDateMinInClockWise()
{
    StepMinute(1);
}

void ClockHandMin::UpDateMinInAntiClockWise()
{
    StepMinute(-1);
}

void ClockHandMin::StepMinute(int delta)
{
    SetClockMinByAngle();
    ClockMin = (ClockMin + delta + 60) % 60;
    // ClockMin is settled before the 12 test, since a carried hour places its hand using that
    // minute.
    SetAngleByClockMin();
    CheckOver12Min();
    if (ClockHandHour* hour = HourHand())
        hour->SetAngleByClockTime();
}

void ClockHandMin::OnTouchBegan(engine::PointerEventData&)
{
    if (ClockMain* main = Main())
        main->ResetIdleCountdown();
}

void ClockHandMin::DragUpdate()
{
    SetAngle(PointerAngle());
    // Any carry must reach ClockHour before SetAngleByMinAngle, which builds the hour hand's angle
    // from it. That last call also replaces the angle the carry set with the old minute.
    CheckOver12Min();
    SetClockMinByAngle();
    if (ClockHandHour* hour = HourHand())
        hour->SetAngleByMinAngle();
}

void ClockHandMin::Update()
{
    ClockHand::Update();
    if (IsRotInClockWise)
    {
        StepMinute(1);
        // Checked after every single-minute step, so the target time cannot be jumped over.
        StopAtRealTime(IsRotInClockWise);
    }
    else if (IsRotInAntiClockWise)
    {
        StepMinute(-1);
        StopAtRealTime(IsRotInAntiClockWise);
    }
}

void ClockHandMin::StopAtRealTime(bool& flag)
{
    ClockMain* main = Main();
    const ClockHandHour* hour = HourHand();
    if (!main || !hour)
        return;
    // Both hour and minute must match; ClockHour runs from 0 to 23, so the same dial position
    // twelve hours off does not stop the hands.
    if (main->dateTime.hour == hour->ClockHour && main->dateTime.minute == ClockMin)
    {
        flag = false;
        main->IsHandMoving = false;
    }
}

ClockHandHour* ClockHandMin::HourHand()
{
    if (!_hour)
        _hour.Reset(engine::FindObjectOfType<ClockHandHour>());
    return _hour.Get();
}
