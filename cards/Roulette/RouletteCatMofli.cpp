#include "cards/Roulette/RouletteCatMofli.h"

ENGINE_DEFINE_TYPE(RouletteCatMofli)

void RouletteCatMofli::Describe(engine::TypeBuilder<RouletteCatMofli>&) {}
