/*
 * Moves an object in fixed physics steps through three states. EaseMove enters Delay or Easing,
 * FixedUpdate counts time in the current state and moves on when it runs out, and ChangeState
 * resets that clock on every entry. A finished run either starts over or calls the callback and
 * goes Idle.
 */
#include "touch/easer/EaserMoveOnUpdate.h"

#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"
#include "touch/easer/Easer.h"

#include <string>
#include <utility>

ENGINE_DEFINE_TYPE(EaserMoveOnUpdate)

void EaserMoveOnUpdate::Describe(engine::TypeBuilder<EaserMoveOnUpdate>& type)
{
    type.Field("_ease", &EaserMoveOnUpdate::_ease)
        .Field("_duration", &EaserMoveOnUpdate::_duration)
        .Field("_delay", &EaserMoveOnUpdate::_delay)
        .Field("_tgtPos", &EaserMoveOnUpdate::_tgtPos)
        .Field("_moveOnCreate", &EaserMoveOnUpdate::_moveOnCreate)
        .Field("_loop", &EaserMoveOnUpdate::_loop)
        .Operation("EaseMove", static_cast<void (EaserMoveOnUpdate::*)()>(&EaserMoveOnUpdate::EaseMove))
        .Operation("StopEase", &EaserMoveOnUpdate::StopEase);
}

void EaserMoveOnUpdate::Awake()
{
    ChangeState(EaserMoveState::Idle);
    if (_moveOnCreate)
        EaseMove();
}

void EaserMoveOnUpdate::EaseMove()
{
    ChangeState(_delay > 0.0f ? EaserMoveState::Delay : EaserMoveState::Easing);
}

void EaserMoveOnUpdate::EaseMove(glm::vec3 pos, std::function<void()> onEndMove)
{
    _tgtPos = pos;
    // Replaces the callback even when the new one is empty; the argument-less EaseMove keeps the
    // earlier one.
    _onEndMove = std::move(onEndMove);
    EaseMove();
}

void EaserMoveOnUpdate::EaseMove(glm::vec3 pos, float duration, std::function<void()> onEndMove)
{
    _duration = duration;
    EaseMove(pos, std::move(onEndMove));
}

void EaserMoveOnUpdate::StopEase()
{
    ChangeState(EaserMoveState::Idle);
}

void EaserMoveOnUpdate::ChangeState(EaserMoveState next)
{
    engine::Log::Info(std::string("change state:") + engine::EnumToString(next));
    _state = next;
    _elapsedTime = 0.0f;
    // The start is taken here and not in EaseMove, so movement during the delay counts.
    if (next == EaserMoveState::Easing)
        _prevPos = GetTransform().Position();
}

void EaserMoveOnUpdate::FixedUpdate()
{
    _elapsedTime += engine::Time::physicsStep();
    if (_state == EaserMoveState::Delay)
    {
        // With steps of 0.02 and a delay of 0.05, the third step (0.06) enters Easing; the first
        // eased position comes one step later, at 0.02 on the fresh clock.
        if (_elapsedTime > _delay)
            ChangeState(EaserMoveState::Easing);
        return;
    }
    if (_state != EaserMoveState::Easing)
        return;
    engine::Transform& transform = GetTransform();
    // 2 stands for any value above 1: a duration of 0 or less ends the run without a division.
    float a = _duration > 0.0f ? _elapsedTime / _duration : 2.0f;
    if (a > 1.0f)
    {
        transform.SetPosition(Easer::EaseVector3(_ease, _prevPos, _tgtPos, 1.0f));
        // A loop goes through EaseMove, so the delay is waited out before each pass.
        if (_loop)
            EaseMove();
        else
        {
            // A copy: the callback may set a new one.
            if (const std::function<void()> callback = _onEndMove)
                callback();
            ChangeState(EaserMoveState::Idle);
        }
        a = 1.0f;
    }
    transform.SetPosition(Easer::EaseVector3(_ease, _prevPos, _tgtPos, a));
}
