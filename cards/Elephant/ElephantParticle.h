#pragma once

#include "engine/object/Behaviour.h"

// Marks the card's particle objects in the scene; it has no behaviour.
class ElephantParticle : public engine::Behaviour
{
    ENGINE_TYPE(ElephantParticle, engine::Behaviour)
};
