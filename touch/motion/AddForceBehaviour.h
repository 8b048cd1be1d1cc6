#pragma once

#include "engine/object/Behaviour.h"

#include <glm/vec2.hpp>

// A push bound to a button or an event: the same change of speed whatever the body weighs.
class AddForceBehaviour : public engine::Behaviour
{
    ENGINE_TYPE(AddForceBehaviour, engine::Behaviour)
public:
    glm::vec2 force{0.0f};

    // An impulse of `force` times the mass of the object's 2D body.
    void AddForce();
};
