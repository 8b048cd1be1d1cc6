/*
 * Registers ElephantParticle with the engine and describes no fields for it.
 */
#include "cards/Elephant/ElephantParticle.h"

#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(ElephantParticle)

void ElephantParticle::Describe(engine::TypeBuilder<ElephantParticle>&) {}
