/*
 * Registers a type whose description adds no fields or operations.
 */
#include "core/FingerDebug.h"

ENGINE_DEFINE_TYPE(FingerDebug)

void FingerDebug::Describe(engine::TypeBuilder<FingerDebug>&) {}
