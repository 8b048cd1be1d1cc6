#pragma once

#include "engine/object/TypeFwd.h"

// What a Mofli of the whack game is doing; also the index of its look.
enum class WhackMofliState
{
    APPEAR = 0, // popped up: a tap knocks it down
    WATCH = 1,  // peeking
    HIDE = 2,
    HIT = 3, // knocked down until the game ends
    CLEAR = 4,
};

ENGINE_ENUM_NAMES(WhackMofliState, {WhackMofliState::APPEAR, "APPEAR"}, {WhackMofliState::WATCH, "WATCH"},
                  {WhackMofliState::HIDE, "HIDE"}, {WhackMofliState::HIT, "HIT"}, {WhackMofliState::CLEAR, "CLEAR"})
