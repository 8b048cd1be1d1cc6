/*
 * Numbers the stages of a toy's stay, which BatteryMain keeps in curState from START onwards, and
 * pairs each with its text name.
 */
#pragma once

#include "engine/object/TypeFwd.h"

// Where the card stands with the current toy.
enum class BatteryState
{
    START = 0,
    INSTANCE = 1,
    PLAY = 2,
    COVER = 3,
    CLEAR = 4,
    END = 5,
};

ENGINE_ENUM_NAMES(BatteryState, {BatteryState::START, "START"}, {BatteryState::INSTANCE, "INSTANCE"},
                  {BatteryState::PLAY, "PLAY"}, {BatteryState::COVER, "COVER"}, {BatteryState::CLEAR, "CLEAR"},
                  {BatteryState::END, "END"})
