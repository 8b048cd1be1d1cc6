#pragma once

#include "engine/object/Behaviour.h"

// Lets an animation event remove the animated object.
class DestroyMe : public engine::Behaviour
{
    ENGINE_TYPE(DestroyMe, engine::Behaviour)
public:
    void Destroy();
};
