/*
 * Defines the engine type and describes no fields of its own.
 */
#include "touch/scroll/ParallaxAndRepeatScrollLocal.h"

#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(ParallaxAndRepeatScrollLocal)

void ParallaxAndRepeatScrollLocal::Describe(engine::TypeBuilder<ParallaxAndRepeatScrollLocal>&) {}
