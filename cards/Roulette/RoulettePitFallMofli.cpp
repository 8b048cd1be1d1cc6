/*
 * Registers the pitfall reaction with no fields beyond its bases'.
 */
#include "cards/Roulette/RoulettePitFallMofli.h"

#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(RoulettePitFallMofli)

void RoulettePitFallMofli::Describe(engine::TypeBuilder<RoulettePitFallMofli>&) {}
