/*
 * Registers the board's _masses list and its Setup operation with the engine's type description.
 */
#include "cards/Reversi/ReversiBoard.h"

#include "cards/Reversi/ReversiMass.h"
#include "cards/Reversi/ReversiStone.h"
#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(ReversiBoard)

void ReversiBoard::Describe(engine::TypeBuilder<ReversiBoard>& type)
{
    type.Field("_masses", &ReversiBoard::_masses).Operation("Setup", &ReversiBoard::Setup);
}
