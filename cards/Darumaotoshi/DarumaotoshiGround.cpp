#include "cards/Darumaotoshi/DarumaotoshiGround.h"

ENGINE_DEFINE_TYPE(DarumaotoshiGround)

void DarumaotoshiGround::Describe(engine::TypeBuilder<DarumaotoshiGround>&) {}
