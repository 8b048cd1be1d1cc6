#pragma once

#include "cards/Roulette/RouletteMofli.h"
#include "engine/object/Behaviour.h"

// The sounds of the ghost reaction's acted scene, called by its clip's animation events.
class RouletteGhostAnimation : public engine::Behaviour
{
    ENGINE_TYPE(RouletteGhostAnimation, engine::Behaviour)
public:
    RouletteMofli::Clip _mofliClip;
    RouletteMofli::Clip _ghostClip;

    void PlayMofliClip();
    void PlayGhostClip();
};
