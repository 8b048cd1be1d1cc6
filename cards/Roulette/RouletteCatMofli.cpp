/*
 * Registers the cat reaction with no fields beyond its bases'.
 */
#include "cards/Roulette/RouletteCatMofli.h"

#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(RouletteCatMofli)

void RouletteCatMofli::Describe(engine::TypeBuilder<RouletteCatMofli>&) {}
