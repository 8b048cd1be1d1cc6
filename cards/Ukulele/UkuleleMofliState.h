#pragma once

#include "engine/object/TypeFwd.h"

// The dancing mascot's pose; the value is its index in the mascot's selector.
enum class UkuleleMofliState
{
    DanceRight1 = 0,
    DanceRight2 = 1,
    DanceLeft1 = 2,
    DanceLeft2 = 3,
    FallDown = 4,
};

ENGINE_ENUM_NAMES(UkuleleMofliState, {UkuleleMofliState::DanceRight1, "DanceRight1"},
                  {UkuleleMofliState::DanceRight2, "DanceRight2"}, {UkuleleMofliState::DanceLeft1, "DanceLeft1"},
                  {UkuleleMofliState::DanceLeft2, "DanceLeft2"}, {UkuleleMofliState::FallDown, "FallDown"})
