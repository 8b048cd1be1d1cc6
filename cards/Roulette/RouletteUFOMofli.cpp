/*
 * Registers the type without fields of its own; its bases supply the behaviour.
 */
#include "cards/Roulette/RouletteUFOMofli.h"

#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(RouletteUFOMofli)

void RouletteUFOMofli::Describe(engine::TypeBuilder<RouletteUFOMofli>&) {}
