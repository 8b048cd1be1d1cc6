#pragma once

#include "engine/object/Behaviour.h"

// Marks the parrot card's scene; the parrot and the mascot run the card between them.
class ParrotMain : public engine::Behaviour
{
    ENGINE_TYPE(ParrotMain, engine::Behaviour)
};
