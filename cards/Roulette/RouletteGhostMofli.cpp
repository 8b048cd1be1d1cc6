/*
 * Registers the ghost reaction with no fields beyond its bases'.
 */
#include "cards/Roulette/RouletteGhostMofli.h"

#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(RouletteGhostMofli)

void RouletteGhostMofli::Describe(engine::TypeBuilder<RouletteGhostMofli>&) {}
