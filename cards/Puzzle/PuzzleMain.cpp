/*
 * Describes the card with the shared fields and operations alone.
 */
#include "cards/Puzzle/PuzzleMain.h"

#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(PuzzleMain)

void PuzzleMain::Describe(engine::TypeBuilder<PuzzleMain>& type)
{
    DescribeAs(type, [](engine::TypeBuilder<PuzzleMain>&) {});
}
