#include "cards/Onara/OnaraImoEmitter.h"

ENGINE_DEFINE_TYPE(OnaraImoEmitter)

void OnaraImoEmitter::Describe(engine::TypeBuilder<OnaraImoEmitter>&) {}
