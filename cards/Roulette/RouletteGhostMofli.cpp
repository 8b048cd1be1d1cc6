#include "cards/Roulette/RouletteGhostMofli.h"

ENGINE_DEFINE_TYPE(RouletteGhostMofli)

void RouletteGhostMofli::Describe(engine::TypeBuilder<RouletteGhostMofli>&) {}
