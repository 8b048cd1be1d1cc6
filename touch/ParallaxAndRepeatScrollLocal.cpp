/*
 * Defines the ParallaxAndRepeatScrollLocal type and describes no fields or operations for it.
 */
#include "touch/ParallaxAndRepeatScrollLocal.h"

ENGINE_DEFINE_TYPE(ParallaxAndRepeatScrollLocal)

void ParallaxAndRepeatScrollLocal::Describe(engine::TypeBuilder<ParallaxAndRepeatScrollLocal>&) {}
