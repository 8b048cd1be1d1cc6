#include "cards/Elephant/ElephantParticle.h"

ENGINE_DEFINE_TYPE(ElephantParticle)

void ElephantParticle::Describe(engine::TypeBuilder<ElephantParticle>&) {}
