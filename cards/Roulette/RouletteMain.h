#pragma once

#include "engine/object/Behaviour.h"

// The card's controller; the wheel and its reactions run the card on their own.
class RouletteMain : public engine::Behaviour
{
    ENGINE_TYPE(RouletteMain, engine::Behaviour)

protected:
    void Start() override {}
    void Update() override {}
};
