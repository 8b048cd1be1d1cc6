/*
 * Registers a component type that exposes no fields or operations.
 */
#include "shell/menus/DorrinMain.h"

#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(DorrinMain)

void DorrinMain::Describe(engine::TypeBuilder<DorrinMain>&) {}
