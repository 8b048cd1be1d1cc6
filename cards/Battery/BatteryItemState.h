#pragma once

#include "engine/object/TypeFwd.h"

// Where one toy stands; a toy never waits in COVER itself, the card does.
enum class BatteryItemState
{
    START = 0,
    PLAY = 1,
    COVER = 2,
    CLEAR = 3,
    END = 4,
};

ENGINE_ENUM_NAMES(BatteryItemState, {BatteryItemState::START, "START"}, {BatteryItemState::PLAY, "PLAY"},
                  {BatteryItemState::COVER, "COVER"}, {BatteryItemState::CLEAR, "CLEAR"},
                  {BatteryItemState::END, "END"})
