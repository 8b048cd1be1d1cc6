#include "cards/Roulette/RouletteMain.h"

ENGINE_DEFINE_TYPE(RouletteMain)

void RouletteMain::Describe(engine::TypeBuilder<RouletteMain>&) {}
