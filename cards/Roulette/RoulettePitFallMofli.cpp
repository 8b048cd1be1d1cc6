#include "cards/Roulette/RoulettePitFallMofli.h"

ENGINE_DEFINE_TYPE(RoulettePitFallMofli)

void RoulettePitFallMofli::Describe(engine::TypeBuilder<RoulettePitFallMofli>&) {}
