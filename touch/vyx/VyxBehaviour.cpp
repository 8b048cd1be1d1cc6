/*
 * Registers VyxBehaviour with the engine's type system, adding no fields.
 */
#include "touch/vyx/VyxBehaviour.h"

#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(VyxBehaviour)

void VyxBehaviour::Describe(engine::TypeBuilder<VyxBehaviour>&) {}
