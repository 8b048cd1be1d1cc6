/*
 * Registers the CallInUpdate helper component with the engine's type system, describing no fields.
 */
#include "tests/touch/EaserTestSupport.h"

#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(CallInUpdate)

void CallInUpdate::Describe(engine::TypeBuilder<CallInUpdate>&) {}
