/*
 * Registers the card's controller, which has no fields to describe.
 */
#include "cards/Roulette/RouletteMain.h"

#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(RouletteMain)

void RouletteMain::Describe(engine::TypeBuilder<RouletteMain>&) {}
