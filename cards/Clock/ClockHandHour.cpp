/*
 * Keeps the hour hand's angle, ClockHour and half of the day in step. A drag sets the angle first
 * and derives the hour from it, then moves the minute hand; a step or a set time goes the other
 * way, from hour to angle. The angle falls as time advances, from 360 at 12 o'clock towards 0.
 */
#include "cards/Clock/ClockHandHour.h"

#include "cards/Clock/ClockHandMin.h"
#include "cards/Clock/ClockMain.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"

#include <cmath>

ENGINE_DEFINE_TYPE(ClockHandHour)

void ClockHandHour::Describe(engine::TypeBuilder<ClockHandHour>& type)
{
    type.Field("timestate", &ClockHandHour::timestate)
        .Field("ClockHour", &ClockHandHour::ClockHour)
        .Field("head", &ClockHandHour::head)
        .Operation("UpDateHourInClockWise", &ClockHandHour::UpDateHourInClockWise)
        .Operation("UpDateHourInAntiClockWise", &ClockHandHour::UpDateHourInAntiClockWise);
}

void ClockHandHour::SetAngle(float angle)
{
    lastAngle = curAngle;
    // The head's position has to be read before TurnTo, as Turning compares it with the position
    // after the move.
    lastHeadPos = HeadPosition(head);
    curAngle = angle;
    TurnTo(angle);
}

void ClockHandHour::SetClockHourByAngle()
{
    // An angle of 255 gives 105 / 30 = 3.5, so hour 3, or 15 in the afternoon.
    ClockHour = static_cast<int>(std::floor((360.0f - curAngle) / 30.0f));
    if (timestate == ClockTimeState::afternoon)
        ClockHour += 12;
}

void ClockHandHour::SetAngleByClockTime()
{
    const ClockHandMin* min = MinHand();
    const int minute = min ? min->ClockMin : 0;
    SetAngle(360.0f - (static_cast<float>(ClockHour % 12) * 30.0f + static_cast<float>(minute) * 0.5f));
    // Set from the time, the hand can jump across 12 without the head test seeing it pass (11:59 to 12:00 through
    // the minute hand), so the half of the day follows the hour it was given.
    timestate = ClockHour < 12 ? ClockTimeState::morning : ClockTimeState::afternoon;
}

void ClockHandHour::SetAngleByMinAngle()
{
    const ClockHandMin* min = MinHand();
    if (!min)
        return;
    // The minute hand's share of its turn moves this hand within its 30 degrees: a minute angle of
    // 180 at hour 3 gives 360 - (15 + 90) = 255. ClockHour must already be right.
    SetAngle(360.0f - ((360.0f - min->curAngle) / 12.0f + static_cast<float>(ClockHour % 12) * 30.0f));
    CheckOver12Hour();
    SetClockHourByAngle();
}

void ClockHandHour::CheckOver12Hour()
{
    const float turning = Turning(HeadPosition(head), lastHeadPos);
    // Clockwise turning normally lowers the angle, so a clockwise move that raises it, such as 5
    // to 355, has passed 12. Backward is the mirror case.
    const bool forward = turning > 0.0f && curAngle > lastAngle;
    const bool backward = turning < 0.0f && curAngle < lastAngle;
    if (forward || backward)
        timestate = timestate == ClockTimeState::morning ? ClockTimeState::afternoon : ClockTimeState::morning;
}

void ClockHandHour::UpDateHourInClockWise()
{
    StepHour(1);
}

void ClockHandHour::UpDateHourInAntiClockWise()
{
    StepHour(-1);
}

void ClockHandHour::StepHour(int delta)
{
    SetClockHourByAngle();
    // Adding 24 keeps the remainder from going negative: 0 - 1 + 24 gives 23.
    ClockHour = (ClockHour + delta + 24) % 24;
    SetAngleByClockTime();
}

void ClockHandHour::OnTouchBegan(engine::PointerEventData&)
{
    if (ClockMain* main = Main())
        main->ResetIdleCountdown();
}

void ClockHandHour::DragUpdate()
{
    SetAngle(PointerAngle());
    // Comes before the hour is derived, because that adds 12 according to the half of the day.
    CheckOver12Hour();
    SetClockHourByAngle();
    if (ClockHandMin* min = MinHand())
        min->SetAngleByHourAngle();
}

ClockHandMin* ClockHandHour::MinHand()
{
    if (!_min)
        _min.Reset(engine::FindObjectOfType<ClockHandMin>());
    return _min.Get();
}
