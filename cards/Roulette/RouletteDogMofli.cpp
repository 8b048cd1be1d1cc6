#include "cards/Roulette/RouletteDogMofli.h"

ENGINE_DEFINE_TYPE(RouletteDogMofli)

void RouletteDogMofli::Describe(engine::TypeBuilder<RouletteDogMofli>&) {}
