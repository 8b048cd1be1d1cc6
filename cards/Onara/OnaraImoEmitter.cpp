/*
 * Registers the component with the type system; it describes no fields.
 */
#include "cards/Onara/OnaraImoEmitter.h"

#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(OnaraImoEmitter)

void OnaraImoEmitter::Describe(engine::TypeBuilder<OnaraImoEmitter>&) {}
