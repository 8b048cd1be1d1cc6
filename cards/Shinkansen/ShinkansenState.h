#pragma once

#include "engine/object/TypeFwd.h"

// Whether the train runs to the right, to the left, or is left to the finger and the physics.
enum class ShinkansenState
{
    RUN_RIGHT = 0,
    RUN_LEFT = 1,
    STOP = 2,
};

ENGINE_ENUM_NAMES(ShinkansenState, {ShinkansenState::RUN_RIGHT, "RUN_RIGHT"}, {ShinkansenState::RUN_LEFT, "RUN_LEFT"},
                  {ShinkansenState::STOP, "STOP"})
