#pragma once

#include "engine/object/Behaviour.h"

// Marks a seat in one of the train's windows: a passenger seated here sits at this object's origin.
class ShinkansenWindow : public engine::Behaviour
{
    ENGINE_TYPE(ShinkansenWindow, engine::Behaviour)
};
