#pragma once

#include "engine/object/TypeFwd.h"

// Whether a hyper train runs to the right, to the left, or is left to the finger and the physics.
enum class ShinkansenHyperState
{
    RUN_RIGHT = 0,
    RUN_LEFT = 1,
    STOP = 2,
};

ENGINE_ENUM_NAMES(ShinkansenHyperState, {ShinkansenHyperState::RUN_RIGHT, "RUN_RIGHT"},
                  {ShinkansenHyperState::RUN_LEFT, "RUN_LEFT"}, {ShinkansenHyperState::STOP, "STOP"})
