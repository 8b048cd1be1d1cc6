#pragma once

#include "cards/Roulette/RouletteMofli.h"
#include "engine/object/Behaviour.h"

// The sounds of the pitfall reaction's acted scene, called by its clip's animation events.
class RoulettePitFallAnimation : public engine::Behaviour
{
    ENGINE_TYPE(RoulettePitFallAnimation, engine::Behaviour)
public:
    RouletteMofli::Clip _mofliClip;
    RouletteMofli::Clip _fallClip;

    void PlayMofliClip();
    void PlayFallClip();
};
