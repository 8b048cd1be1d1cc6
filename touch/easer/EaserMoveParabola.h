#pragma once

#include "engine/runtime/Routine.h"
#include "touch/easer/EaserMove.h"

#include <glm/vec3.hpp>

// EaserMove along an arc: the straight path eased by the curve, lifted by amp x sin(pi t) on world up.
class EaserMoveParabola : public EaserMove
{
    ENGINE_TYPE(EaserMoveParabola, EaserMove)
public:
    enum class Mode
    {
        Sin = 0,
        Squared = 1,
    };

    float amp = 0.0f; // height of the arc at the middle of the run, world units
    float _t2 = 0.0f; // the eased fraction of the straight path
    Mode calMode = Mode::Sin;

    using EaserMove::EaseMove;
    void EaseMove(glm::vec3 pos, float dur, float am);

protected:
    engine::Routine EaseRoutine() override;
};

ENGINE_ENUM_NAMES(EaserMoveParabola::Mode, {EaserMoveParabola::Mode::Sin, "Sin"},
                  {EaserMoveParabola::Mode::Squared, "Squared"})
