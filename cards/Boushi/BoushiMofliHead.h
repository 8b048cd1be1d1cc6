#pragma once

#include "engine/object/Behaviour.h"

// Marks the collider on the Mofli's head that a dropped hat looks for.
class BoushiMofliHead : public engine::Behaviour
{
    ENGINE_TYPE(BoushiMofliHead, engine::Behaviour)
};
