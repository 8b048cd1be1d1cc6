#pragma once

#include "engine/object/Behaviour.h"

// A pedal on the turning crank; the bicycle keeps it level.
class BikePedal : public engine::Behaviour
{
    ENGINE_TYPE(BikePedal, engine::Behaviour)
};
