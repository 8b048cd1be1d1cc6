#include "cards/Balloon/BalloonWheelRoot.h"

ENGINE_DEFINE_TYPE(BalloonWheelRoot)

void BalloonWheelRoot::Describe(engine::TypeBuilder<BalloonWheelRoot>&) {}
