#pragma once

#include "engine/object/TypeFwd.h"

// The catching game's phases, from the scatter at the start to the end with every character on board.
enum class UFOState
{
    START = 0,
    STOP = 1,
    MOVE_LEFT = 2,
    MOVE_RIGHT = 3,
    CATCH = 4,
    CATCH_SUCCESS = 5,
    END = 6,
};

ENGINE_ENUM_NAMES(UFOState, {UFOState::START, "START"}, {UFOState::STOP, "STOP"}, {UFOState::MOVE_LEFT, "MOVE_LEFT"},
                  {UFOState::MOVE_RIGHT, "MOVE_RIGHT"}, {UFOState::CATCH, "CATCH"},
                  {UFOState::CATCH_SUCCESS, "CATCH_SUCCESS"}, {UFOState::END, "END"})
