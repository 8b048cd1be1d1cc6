/*
 * Registers VyxCommon as an engine type without fields of its own.
 */
#include "touch/vyx/VyxCommon.h"

#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(VyxCommon)

void VyxCommon::Describe(engine::TypeBuilder<VyxCommon>&) {}
