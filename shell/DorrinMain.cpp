/*
 * Defines the type for the engine, with nothing to describe.
 */
#include "shell/DorrinMain.h"

ENGINE_DEFINE_TYPE(DorrinMain)

void DorrinMain::Describe(engine::TypeBuilder<DorrinMain>&) {}
