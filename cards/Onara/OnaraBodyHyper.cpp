/*
 * Registers the type with an empty description, exposing no fields or operations.
 */
#include "cards/Onara/OnaraBodyHyper.h"

#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(OnaraBodyHyper)

void OnaraBodyHyper::Describe(engine::TypeBuilder<OnaraBodyHyper>&) {}
