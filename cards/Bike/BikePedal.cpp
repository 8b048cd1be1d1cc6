#include "cards/Bike/BikePedal.h"

ENGINE_DEFINE_TYPE(BikePedal)

void BikePedal::Describe(engine::TypeBuilder<BikePedal>&) {}
