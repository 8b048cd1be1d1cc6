/*
 * Registers the marker component, which has no fields or operations to describe.
 */
#include "touch/scroll/ScrollRectRoot.h"

#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(ScrollRectRoot)

void ScrollRectRoot::Describe(engine::TypeBuilder<ScrollRectRoot>&) {}
