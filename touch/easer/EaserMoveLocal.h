#pragma once

#include "engine/runtime/Routine.h"
#include "touch/easer/EaserMove.h"

// EaserMove on the local position (relative to the parent): `tgtPos` and `prevPos` are local.
class EaserMoveLocal : public EaserMove
{
    ENGINE_TYPE(EaserMoveLocal, EaserMove)
protected:
    engine::Routine EaseRoutine() override;
};
