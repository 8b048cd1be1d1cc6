#pragma once

#include "cards/Puzzle/PuzzleMainOf.h"
#include "cards/Puzzle/PuzzleSetHyper.h"

// The hyper puzzle card: a board matched on one picture waits, then the next one in the list takes over.
class PuzzleMainHyper : public PuzzleMainOf<PuzzleSetHyper>
{
    ENGINE_TYPE(PuzzleMainHyper, engine::Behaviour)
public:
    std::shared_ptr<engine::AudioClip> inCorrectSE; // a finished board of mixed pictures
};
