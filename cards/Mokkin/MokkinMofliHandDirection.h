#pragma once

#include "engine/object/TypeFwd.h"

// The mallet hand of the mascot's next strike.
enum class MokkinMofliHandDirection
{
    LEFT = 0,
    RIGHT = 1,
};

ENGINE_ENUM_NAMES(MokkinMofliHandDirection, {MokkinMofliHandDirection::LEFT, "LEFT"},
                  {MokkinMofliHandDirection::RIGHT, "RIGHT"})
