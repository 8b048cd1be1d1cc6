/*
 * Defines the ScrollRectRoot type and describes no fields or operations for it.
 */
#include "touch/ScrollRectRoot.h"

ENGINE_DEFINE_TYPE(ScrollRectRoot)

void ScrollRectRoot::Describe(engine::TypeBuilder<ScrollRectRoot>&) {}
