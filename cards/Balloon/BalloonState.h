#pragma once

#include "engine/object/TypeFwd.h"

// The balloon's motion: climbing on the burner, sinking, or falling fast.
enum class BalloonState
{
    UP = 0,
    DOWN = 1,
    FAST_DOWN = 2,
};

ENGINE_ENUM_NAMES(BalloonState, {BalloonState::UP, "UP"}, {BalloonState::DOWN, "DOWN"},
                  {BalloonState::FAST_DOWN, "FAST_DOWN"})
