/*
 * Defines the VyxCommon type and describes no fields or operations for it.
 */
#include "touch/VyxCommon.h"

ENGINE_DEFINE_TYPE(VyxCommon)

void VyxCommon::Describe(engine::TypeBuilder<VyxCommon>&) {}
