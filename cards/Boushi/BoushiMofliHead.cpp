#include "cards/Boushi/BoushiMofliHead.h"

ENGINE_DEFINE_TYPE(BoushiMofliHead)

void BoushiMofliHead::Describe(engine::TypeBuilder<BoushiMofliHead>&) {}
