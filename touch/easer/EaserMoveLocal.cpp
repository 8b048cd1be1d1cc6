/*
 * Runs the inherited start and stop logic of EaserMove with a routine that reads and writes the
 * local position, so a moving parent carries the object along during the run.
 */
#include "touch/easer/EaserMoveLocal.h"

#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "touch/easer/Easer.h"

ENGINE_DEFINE_TYPE(EaserMoveLocal)

void EaserMoveLocal::Describe(engine::TypeBuilder<EaserMoveLocal>&) {}

engine::Routine EaserMoveLocal::EaseRoutine()
{
    engine::Transform& transform = GetTransform();
    prevPos = transform.LocalPosition();
    _t = 0.0f;
    while (true)
    {
        transform.SetLocalPosition(Easer::EaseVector3(_ease, prevPos, tgtPos, _t));
        if (_t >= 1.0f)
            break;
        _t = NextT();
        co_await engine::WaitEndOfFrame{};
    }
    isMoving = false;
}
