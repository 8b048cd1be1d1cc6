#pragma once

#include "cards/Roulette/RouletteMofli.h"
#include "engine/object/Behaviour.h"

// The sounds of the dog reaction's acted scene, called by its clip's animation events.
class RouletteDogAnimation : public engine::Behaviour
{
    ENGINE_TYPE(RouletteDogAnimation, engine::Behaviour)
public:
    RouletteMofli::Clips _dogClip;

    void PlayDogClip();
};
