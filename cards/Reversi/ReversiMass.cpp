/*
 * Describes a square's coordinates, which ReversiMain uses to index its grid, and its Setup
 * operation.
 */
#include "cards/Reversi/ReversiMass.h"

#include "cards/Reversi/ReversiStone.h"
#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(ReversiMass)

void ReversiMass::Describe(engine::TypeBuilder<ReversiMass>& type)
{
    type.Field("x", &ReversiMass::x).Field("y", &ReversiMass::y).Operation("Setup", &ReversiMass::Setup);
}
