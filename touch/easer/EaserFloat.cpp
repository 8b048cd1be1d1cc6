/*
 * Runs a number from where it stands to a target over a set time, as a named routine. The
 * overloads store their arguments in the fields and end in the argument-less EaseFloat, which
 * replaces a running routine. The routine reads the fields at every step, so a target or duration
 * changed midway takes effect during the run.
 */
#include "touch/easer/EaserFloat.h"

#include "engine/object/TypeBuilder.h"
#include "touch/easer/Easer.h"

#include <algorithm>

ENGINE_DEFINE_TYPE(EaserFloat)

void EaserFloat::Describe(engine::TypeBuilder<EaserFloat>& type)
{
    type.Field("_ease", &EaserFloat::_ease)
        .Field("duration", &EaserFloat::duration)
        .Field("value", &EaserFloat::value)
        .Field("tgtValue", &EaserFloat::tgtValue)
        .Field("moveOnCreate", &EaserFloat::moveOnCreate)
        .Operation("EaseFloat", static_cast<void (EaserFloat::*)()>(&EaserFloat::EaseFloat));
}

void EaserFloat::EaseFloat()
{
    StopRoutine(ROUTINE_NAME);
    isChanging = true;
    if (!StartRoutine(ROUTINE_NAME, EaseRoutine()))
        isChanging = false;
}

void EaserFloat::EaseFloat(float v)
{
    tgtValue = v;
    EaseFloat();
}

// Two numbers mean target and seconds, not from and to: EaseFloat(5, 2) goes to 5 in 2 seconds.
void EaserFloat::EaseFloat(float v, float dur)
{
    tgtValue = v;
    duration = dur;
    EaseFloat();
}

void EaserFloat::EaseFloat(float v, float dur, EaserEase ease)
{
    tgtValue = v;
    duration = dur;
    _ease = ease;
    EaseFloat();
}

void EaserFloat::EaseFloat(float from, float to, float dur)
{
    // Set before the start, because the routine takes `value` as its starting point.
    value = from;
    EaseFloat(to, dur);
}

void EaserFloat::EaseFloat(float from, float to, float dur, EaserEase ease)
{
    value = from;
    EaseFloat(to, dur, ease);
}

void EaserFloat::Start()
{
    if (moveOnCreate)
        EaseFloat();
}

engine::Routine EaserFloat::EaseRoutine()
{
    prevValue = value;
    _t = 0.0f;
    while (true)
    {
        value = Easer::Ease(_ease, prevValue, tgtValue, _t);
        if (_t >= 1.0f)
            break;
        // With duration 0.5 and frames of 0.2 s, _t goes 0, 0.4, 0.8, then 1 by the clamp.
        _t = duration <= 0.0f ? 1.0f : std::min(1.0f, _t + engine::Time::deltaTime() / duration);
        co_await engine::WaitEndOfFrame{};
    }
    isChanging = false;
}
