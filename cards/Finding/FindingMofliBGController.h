#pragma once

#include "engine/object/Behaviour.h"

// Marks the root of the hidden world that the drag moves.
class FindingMofliBGController : public engine::Behaviour
{
    ENGINE_TYPE(FindingMofliBGController, engine::Behaviour)
};
