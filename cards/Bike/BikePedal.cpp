/*
 * A marker without behaviour, by which BikeMain finds the pedals.
 */
#include "cards/Bike/BikePedal.h"

#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(BikePedal)

void BikePedal::Describe(engine::TypeBuilder<BikePedal>&) {}
