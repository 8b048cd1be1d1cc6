#pragma once

#include "engine/object/TypeFwd.h"

// Which way the train's body moves.
enum class ShinkansenMoveDirectionState
{
    LEFT = 0,
    RIGHT = 1,
};

ENGINE_ENUM_NAMES(ShinkansenMoveDirectionState, {ShinkansenMoveDirectionState::LEFT, "LEFT"},
                  {ShinkansenMoveDirectionState::RIGHT, "RIGHT"})
