#include "cards/Parrot/ParrotMain.h"

ENGINE_DEFINE_TYPE(ParrotMain)

void ParrotMain::Describe(engine::TypeBuilder<ParrotMain>&) {}
