#pragma once

#include "engine/object/TypeFwd.h"

// Whether the mascot is looking through its own glass, which keeps every insect moving.
enum class LoupeMofliState
{
    NORMAL = 0,
    LOOKING = 1,
};

ENGINE_ENUM_NAMES(LoupeMofliState, {LoupeMofliState::NORMAL, "NORMAL"}, {LoupeMofliState::LOOKING, "LOOKING"})
