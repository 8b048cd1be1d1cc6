/*
 * Registers the window marker type, which has no fields to describe.
 */
#include "cards/Shinkansen/ShinkansenWindow.h"

#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(ShinkansenWindow)

void ShinkansenWindow::Describe(engine::TypeBuilder<ShinkansenWindow>&) {}
