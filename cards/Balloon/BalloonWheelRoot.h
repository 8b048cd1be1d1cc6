#pragma once

#include "engine/object/Behaviour.h"

// The point the wheel assembly turns about.
class BalloonWheelRoot : public engine::Behaviour
{
    ENGINE_TYPE(BalloonWheelRoot, engine::Behaviour)
};
