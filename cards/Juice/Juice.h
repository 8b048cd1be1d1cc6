#pragma once

#include "engine/object/Behaviour.h"

// A marker of the card's glass; it holds nothing and does nothing.
class Juice : public engine::Behaviour
{
    ENGINE_TYPE(Juice, engine::Behaviour)
};
