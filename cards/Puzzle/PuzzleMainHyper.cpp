/*
 * Describes the hyper card, slipping inCorrectSE in between the shared fields, right after
 * finishSE.
 */
#include "cards/Puzzle/PuzzleMainHyper.h"

#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(PuzzleMainHyper)

void PuzzleMainHyper::Describe(engine::TypeBuilder<PuzzleMainHyper>& type)
{
    DescribeAs(type,
               [](engine::TypeBuilder<PuzzleMainHyper>& t) { t.Field("inCorrectSE", &PuzzleMainHyper::inCorrectSE); });
}
