#pragma once

#include "engine/object/TypeFwd.h"

// Which way a hyper train's body moves.
enum class ShinkansenMoveDirectionHyperState
{
    LEFT = 0,
    RIGHT = 1,
};

ENGINE_ENUM_NAMES(ShinkansenMoveDirectionHyperState, {ShinkansenMoveDirectionHyperState::LEFT, "LEFT"},
                  {ShinkansenMoveDirectionHyperState::RIGHT, "RIGHT"})
