/*
 * Scales an object in fixed physics steps with the states Idle, Delay and Easing. A start only
 * sets the state, and FixedUpdate then does the work: it adds up time, leaves Delay when the wait
 * is over, and writes the scale while Easing. Starts, stops and the steps themselves change state
 * through ChangeState, so each state begins with the clock at 0.
 */
#include "touch/easer/EaserScaleOnUpdate.h"

#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"
#include "touch/easer/Easer.h"

#include <string>

ENGINE_DEFINE_TYPE(EaserScaleOnUpdate)

void EaserScaleOnUpdate::Describe(engine::TypeBuilder<EaserScaleOnUpdate>& type)
{
    type.Field("_ease", &EaserScaleOnUpdate::_ease)
        .Field("_duration", &EaserScaleOnUpdate::_duration)
        .Field("_delay", &EaserScaleOnUpdate::_delay)
        .Field("_tgtScale", &EaserScaleOnUpdate::_tgtScale)
        .Field("_moveOnCreate", &EaserScaleOnUpdate::_moveOnCreate)
        .Field("_loop", &EaserScaleOnUpdate::_loop)
        .Operation("EaseScale", static_cast<void (EaserScaleOnUpdate::*)()>(&EaserScaleOnUpdate::EaseScale))
        .Operation("EaseScaleWithTgt", &EaserScaleOnUpdate::EaseScaleWithTgt)
        .Operation("StopEase", &EaserScaleOnUpdate::StopEase);
}

void EaserScaleOnUpdate::Start()
{
    ChangeState(EaserScaleState::Idle);
    if (_moveOnCreate)
        EaseScale();
}

void EaserScaleOnUpdate::EaseScale()
{
    ChangeState(_delay > 0.0f ? EaserScaleState::Delay : EaserScaleState::Easing);
}

void EaserScaleOnUpdate::EaseScale(glm::vec3 scale)
{
    _tgtScale = scale;
    EaseScale();
}

void EaserScaleOnUpdate::EaseScale(float x, float y, float z)
{
    EaseScale(glm::vec3(x, y, z));
}

void EaserScaleOnUpdate::EaseScale(float scale)
{
    EaseScale(glm::vec3(scale));
}

void EaserScaleOnUpdate::EaseScaleWithTgt(float scale)
{
    EaseScale(glm::vec3(scale));
}

// The second number is seconds, kept for later runs too; three numbers would be x, y and z.
void EaserScaleOnUpdate::EaseScale(float scale, float duration)
{
    _duration = duration;
    EaseScale(glm::vec3(scale));
}

void EaserScaleOnUpdate::StopEase()
{
    ChangeState(EaserScaleState::Idle);
}

void EaserScaleOnUpdate::ChangeState(EaserScaleState next)
{
    engine::Log::Info(std::string("change state:") + engine::EnumToString(next));
    _state = next;
    _elapsedTime = 0.0f;
    // Taken when easing begins, so a scale changed during the delay is the start.
    if (next == EaserScaleState::Easing)
        _prevScale = GetTransform().LocalScale();
}

void EaserScaleOnUpdate::FixedUpdate()
{
    _elapsedTime += engine::Time::physicsStep();
    if (_state == EaserScaleState::Delay)
    {
        if (_elapsedTime > _delay)
            ChangeState(EaserScaleState::Easing);
        // The step that ends the delay writes no scale; easing begins with the next one.
        return;
    }
    if (_state != EaserScaleState::Easing)
        return;
    engine::Transform& transform = GetTransform();
    float a = _duration > 0.0f ? _elapsedTime / _duration : 2.0f;
    // Exactly 1 is still an ordinary step, and the run ends on the step after: with duration 1 and
    // steps of 0.25, at 1.25.
    if (a > 1.0f)
    {
        transform.SetLocalScale(Easer::EaseVector3(_ease, _prevScale, _tgtScale, 1.0f));
        if (_loop)
            EaseScale();
        else
        {
            // Idle comes first so that a run started by the callback is not overwritten, and so
            // that the state afterwards shows whether there is one.
            ChangeState(EaserScaleState::Idle);
            if (const std::function<void()> callback = OnEndScaling)
                callback();
            // A run the callback started begins from the scale just reached; writing its end now would jump
            // there for a step (or, while it waits in Delay, for good).
            if (_state != EaserScaleState::Idle)
                return;
        }
        a = 1.0f;
    }
    transform.SetLocalScale(Easer::EaseVector3(_ease, _prevScale, _tgtScale, a));
}
