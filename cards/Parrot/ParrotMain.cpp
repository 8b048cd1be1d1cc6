/*
 * Registers the marker type with the engine, without fields or operations.
 */
#include "cards/Parrot/ParrotMain.h"

#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(ParrotMain)

void ParrotMain::Describe(engine::TypeBuilder<ParrotMain>&) {}
