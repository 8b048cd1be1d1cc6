/*
 * Lists the phases held in the main controller's curState and gives each one a name for the
 * engine. The values are written out, so reordering the lines changes none of them.
 */
#pragma once

#include "engine/object/TypeFwd.h"

// The spot-the-same game's phases.
enum class MiteMiteMiteGameState
{
    START = 0,
    END = 1,
    DECISION = 2,
    WAIT = 3,
    RETRY = 4,
    MISS = 5,
    CHANGE = 6,
    CLEAR = 7,
    ALLCLEAR = 8,
};

// A new phase needs its own pair here to have a name.
ENGINE_ENUM_NAMES(MiteMiteMiteGameState, {MiteMiteMiteGameState::START, "START"}, {MiteMiteMiteGameState::END, "END"},
                  {MiteMiteMiteGameState::DECISION, "DECISION"}, {MiteMiteMiteGameState::WAIT, "WAIT"},
                  {MiteMiteMiteGameState::RETRY, "RETRY"}, {MiteMiteMiteGameState::MISS, "MISS"},
                  {MiteMiteMiteGameState::CHANGE, "CHANGE"}, {MiteMiteMiteGameState::CLEAR, "CLEAR"},
                  {MiteMiteMiteGameState::ALLCLEAR, "ALLCLEAR"})
