/*
 * Defines the engine type and describes no fields of its own.
 */
#include "touch/scroll/RepeatScroll2DLocal.h"

#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(RepeatScroll2DLocal)

void RepeatScroll2DLocal::Describe(engine::TypeBuilder<RepeatScroll2DLocal>&) {}
