/*
 * Binds the shared puzzle card logic to boards of PuzzleSet.
 */
#pragma once

#include "cards/Puzzle/PuzzleMainOf.h"
#include "cards/Puzzle/PuzzleSet.h"

// The puzzle card.
class PuzzleMain : public PuzzleMainOf<PuzzleSet>
{
    ENGINE_TYPE(PuzzleMain, engine::Behaviour)
};
