#pragma once

#include "engine/object/Behaviour.h"

// Tells a tiling material how often to repeat its texture: once per unit of the object's scale.
class TileSprite : public engine::Behaviour
{
    ENGINE_TYPE(TileSprite, engine::Behaviour)
protected:
    void Awake() override;
};
