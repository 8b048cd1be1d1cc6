#pragma once

#include "engine/object/Behaviour.h"

// Marks the ground the stack stands on.
class DarumaotoshiGround : public engine::Behaviour
{
    ENGINE_TYPE(DarumaotoshiGround, engine::Behaviour)
};
