/*
 * Defines the VyxBehaviour type and describes no fields or operations for it.
 */
#include "touch/VyxBehaviour.h"

ENGINE_DEFINE_TYPE(VyxBehaviour)

void VyxBehaviour::Describe(engine::TypeBuilder<VyxBehaviour>&) {}
