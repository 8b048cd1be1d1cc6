#include "cards/Roulette/RouletteUFOMofli.h"

ENGINE_DEFINE_TYPE(RouletteUFOMofli)

void RouletteUFOMofli::Describe(engine::TypeBuilder<RouletteUFOMofli>&) {}
