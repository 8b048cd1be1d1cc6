/*
 * Registers the dog reaction with no fields beyond its bases'.
 */
#include "cards/Roulette/RouletteDogMofli.h"

#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(RouletteDogMofli)

void RouletteDogMofli::Describe(engine::TypeBuilder<RouletteDogMofli>&) {}
