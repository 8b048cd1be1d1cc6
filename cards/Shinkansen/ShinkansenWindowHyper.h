#pragma once

#include "engine/object/Behaviour.h"

// A seat in a hyper train's window: a passenger seated here sits at this object's origin.
class ShinkansenWindowHyper : public engine::Behaviour
{
    ENGINE_TYPE(ShinkansenWindowHyper, engine::Behaviour)
};
