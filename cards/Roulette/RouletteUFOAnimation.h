#pragma once

#include "cards/Roulette/RouletteMofli.h"
#include "engine/object/Behaviour.h"

// The sounds of the ufo reaction's acted scene, called by its clip's animation events.
class RouletteUFOAnimation : public engine::Behaviour
{
    ENGINE_TYPE(RouletteUFOAnimation, engine::Behaviour)
public:
    RouletteMofli::Clip _mofliClip;
    RouletteMofli::Clip _ufoCatchClip;
    RouletteMofli::Clip _ufoMoveClip;

    void PlayMofliClip();
    void PlayUFOCatchClip();
    void PlayUFOMoveClip();
};
