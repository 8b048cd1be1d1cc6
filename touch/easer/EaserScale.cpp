/*
 * Scales an object over time with a named routine that can wait first, report its end and repeat.
 * Each EaseScale overload ends in the argument-less one, which stops the current run, even one
 * still waiting out its delay, and starts afresh. The routine holds the whole sequence: wait,
 * ease, clear the flag, call back, restart.
 */
#include "touch/easer/EaserScale.h"

#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "touch/easer/Easer.h"

#include <algorithm>

ENGINE_DEFINE_TYPE(EaserScale)

void EaserScale::Describe(engine::TypeBuilder<EaserScale>& type)
{
    type.Field("_ease", &EaserScale::_ease)
        .Field("duration", &EaserScale::duration)
        .Field("delay", &EaserScale::delay)
        .Field("tgtScale", &EaserScale::tgtScale)
        .Field("moveOnCreate", &EaserScale::moveOnCreate)
        .Field("loop", &EaserScale::loop)
        .Operation("EaseScale", static_cast<void (EaserScale::*)()>(&EaserScale::EaseScale))
        .Operation("EaseScaleWithTgt", &EaserScale::EaseScaleWithTgt);
}

void EaserScale::EaseScale()
{
    StopRoutine(ROUTINE_NAME);
    isMoving = true;
    if (!StartRoutine(ROUTINE_NAME, EaseRoutine()))
        isMoving = false;
}

void EaserScale::EaseScale(glm::vec3 scale)
{
    tgtScale = scale;
    EaseScale();
}

void EaserScale::EaseScale(float x, float y, float z)
{
    EaseScale(glm::vec3(x, y, z));
}

void EaserScale::EaseScale(float s)
{
    EaseScale(glm::vec3(s));
}

// Same as EaseScale(float) under a name without overloads, so Describe can register it without a
// cast.
void EaserScale::EaseScaleWithTgt(float s)
{
    EaseScale(glm::vec3(s));
}

void EaserScale::Start()
{
    if (moveOnCreate)
        EaseScale();
}

engine::Routine EaserScale::EaseRoutine()
{
    if (delay > 0.0f)
        co_await engine::WaitSeconds(delay);
    engine::Transform& transform = GetTransform();
    // Read after the wait, so a scale changed during the delay is the one eased from; `isMoving`
    // is already true while waiting.
    prevScale = transform.LocalScale();
    _t = 0.0f;
    while (true)
    {
        transform.SetLocalScale(Easer::EaseVector3(_ease, prevScale, tgtScale, _t));
        if (_t >= 1.0f)
            break;
        _t = duration <= 0.0f ? 1.0f : std::min(1.0f, _t + engine::Time::deltaTime() / duration);
        co_await engine::WaitEndOfFrame{};
    }
    // Lowered before the callback: done later, it would wipe the flag of a run the callback
    // starts.
    isMoving = false;
    // A copy: the callback may replace itself.
    if (const std::function<void()> callback = OnEndScaling)
        callback();
    // The restart stops this run by name; it ends as soon as this step returns.
    if (loop)
        EaseScale();
}
