#pragma once

#include "engine/object/Behaviour.h"

// Marks the mascot's collider: the wand's tip charges the magic only against it.
class MagicMofli : public engine::Behaviour
{
    ENGINE_TYPE(MagicMofli, engine::Behaviour)
};
