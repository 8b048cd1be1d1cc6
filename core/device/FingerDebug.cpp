/*
 * Registers a component type that has no fields to describe.
 */
#include "core/device/FingerDebug.h"

#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(FingerDebug)

void FingerDebug::Describe(engine::TypeBuilder<FingerDebug>&) {}
