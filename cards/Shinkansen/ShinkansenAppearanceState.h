#pragma once

#include "engine/object/TypeFwd.h"

// Where the train is: coming in at the edge it runs from, on screen, or going out (or off screen).
enum class ShinkansenAppearanceState
{
    APPEAR = 0,
    NORMAL = 1,
    DISAPPEAR = 2,
};

ENGINE_ENUM_NAMES(ShinkansenAppearanceState, {ShinkansenAppearanceState::APPEAR, "APPEAR"},
                  {ShinkansenAppearanceState::NORMAL, "NORMAL"}, {ShinkansenAppearanceState::DISAPPEAR, "DISAPPEAR"})
