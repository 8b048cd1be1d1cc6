/*
 * Moves an object in the plane with separate curves for x and y over one shared time, which bends
 * the path when the curves differ. EaseMove stops a running routine of the same name before
 * starting the next, so two runs do not write the position against each other. `isMoving` covers
 * the span from the start to the last write or to Stop.
 */
#include "touch/easer/EaserMoveSeparate.h"

#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "touch/easer/Easer.h"

#include <algorithm>

ENGINE_DEFINE_TYPE(EaserMoveSeparate)

void EaserMoveSeparate::Describe(engine::TypeBuilder<EaserMoveSeparate>& type)
{
    type.Field("_easeX", &EaserMoveSeparate::_easeX)
        .Field("_easeY", &EaserMoveSeparate::_easeY)
        .Field("duration", &EaserMoveSeparate::duration)
        .Field("tgtPos", &EaserMoveSeparate::tgtPos)
        .Field("moveOnCreate", &EaserMoveSeparate::moveOnCreate)
        .Operation("EaseMove", static_cast<void (EaserMoveSeparate::*)()>(&EaserMoveSeparate::EaseMove))
        .Operation("Stop", &EaserMoveSeparate::Stop);
}

void EaserMoveSeparate::EaseMove()
{
    StopRoutine(ROUTINE_NAME);
    isMoving = true;
    if (!StartRoutine(ROUTINE_NAME, EaseRoutine()))
        isMoving = false;
}

void EaserMoveSeparate::EaseMove(glm::vec3 pos)
{
    tgtPos = pos;
    EaseMove();
}

void EaserMoveSeparate::Stop()
{
    StopRoutine(ROUTINE_NAME);
    isMoving = false;
}

void EaserMoveSeparate::Start()
{
    if (moveOnCreate)
        EaseMove();
}

engine::Routine EaserMoveSeparate::EaseRoutine()
{
    engine::Transform& transform = GetTransform();
    prevPos = transform.Position();
    _t = 0.0f;
    while (true)
    {
        // Both axes share _t, so they finish together; each is computed from the saved start, not
        // from the last position.
        transform.SetPosition(glm::vec3(Easer::Ease(_easeX, prevPos.x, tgtPos.x, _t),
                                        Easer::Ease(_easeY, prevPos.y, tgtPos.y, _t), 0.0f));
        if (_t >= 1.0f)
            break;
        _t = duration <= 0.0f ? 1.0f : std::min(1.0f, _t + engine::Time::deltaTime() / duration);
        co_await engine::WaitEndOfFrame{};
    }
    isMoving = false;
}
