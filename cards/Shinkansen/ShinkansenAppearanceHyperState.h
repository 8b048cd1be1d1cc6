#pragma once

#include "engine/object/TypeFwd.h"

// Where a hyper train is: coming in at the edge it runs from, on screen, or going out (or off screen).
enum class ShinkansenAppearanceHyperState
{
    APPEAR = 0,
    NORMAL = 1,
    DISAPPEAR = 2,
};

ENGINE_ENUM_NAMES(ShinkansenAppearanceHyperState, {ShinkansenAppearanceHyperState::APPEAR, "APPEAR"},
                  {ShinkansenAppearanceHyperState::NORMAL, "NORMAL"},
                  {ShinkansenAppearanceHyperState::DISAPPEAR, "DISAPPEAR"})
