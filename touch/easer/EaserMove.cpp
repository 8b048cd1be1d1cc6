/*
 * Moves an object to a target position with a named routine that subclasses can replace. The
 * EaseMove overloads fill in fields and then start the virtual EaseRoutine, which takes the start
 * position once and computes each later position from it, `tgtPos` and `_t`. `isMoving` is raised
 * at the start and lowered by the routine's last line or by Stop.
 */
#include "touch/easer/EaserMove.h"

#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "touch/easer/Easer.h"

#include <algorithm>

ENGINE_DEFINE_TYPE(EaserMove)

void EaserMove::Describe(engine::TypeBuilder<EaserMove>& type)
{
    type.Field("_ease", &EaserMove::_ease)
        .Field("duration", &EaserMove::duration)
        .Field("tgtPos", &EaserMove::tgtPos)
        .Field("moveOnCreate", &EaserMove::moveOnCreate)
        .Operation("EaseMove", static_cast<void (EaserMove::*)()>(&EaserMove::EaseMove))
        .Operation("Stop", &EaserMove::Stop);
}

void EaserMove::EaseMove()
{
    StopRoutine(ROUTINE_NAME);
    isMoving = true;
    // A run that could not start (inactive object) must not read as moving forever.
    if (!StartRoutine(ROUTINE_NAME, EaseRoutine()))
        isMoving = false;
}

void EaserMove::EaseMove(glm::vec3 pos)
{
    tgtPos = pos;
    EaseMove();
}

void EaserMove::EaseMove(float dur)
{
    duration = dur;
    EaseMove();
}

void EaserMove::EaseMove(glm::vec3 pos, float dur)
{
    tgtPos = pos;
    duration = dur;
    EaseMove();
}

void EaserMove::Stop()
{
    StopRoutine(ROUTINE_NAME);
    // A stopped routine does not reach its last line, so the flag is lowered here.
    isMoving = false;
}

void EaserMove::OnEnable()
{
    if (moveOnCreate)
        EaseMove();
}

void EaserMove::Start()
{
    if (moveOnCreate)
        EaseMove();
}

float EaserMove::NextT() const
{
    if (duration <= 0.0f)
        return 1.0f;
    return std::min(1.0f, _t + engine::Time::deltaTime() / duration);
}

engine::Routine EaserMove::EaseRoutine()
{
    engine::Transform& transform = GetTransform();
    prevPos = transform.Position();
    _t = 0.0f;
    while (true)
    {
        // Written before the test, so the position for _t = 1 is set before the loop ends.
        transform.SetPosition(Easer::EaseVector3(_ease, prevPos, tgtPos, _t));
        if (_t >= 1.0f)
            break;
        _t = NextT();
        co_await engine::WaitEndOfFrame{};
    }
    isMoving = false;
}
