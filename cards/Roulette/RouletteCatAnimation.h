#pragma once

#include "cards/Roulette/RouletteMofli.h"
#include "engine/object/Behaviour.h"

// The sounds of the cat reaction's acted scene, called by its clip's animation events.
class RouletteCatAnimation : public engine::Behaviour
{
    ENGINE_TYPE(RouletteCatAnimation, engine::Behaviour)
public:
    RouletteMofli::Clip _mofliClip;
    RouletteMofli::Clips _catClip;

    void PlayMofliClip();
    void PlayCatClip();
};
