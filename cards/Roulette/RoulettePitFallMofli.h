#pragma once

#include "cards/Roulette/RouletteAnimatorMofli.h"
#include "cards/Roulette/RouletteCommonReaction.h"

// The pitfall reaction: the call, then the animator's acted scene.
class RoulettePitFallMofli
    : public RouletteCommonReaction<RouletteAnimatorMofli, RouletteRouletteItem::ItemType::PitFall>
{
    ENGINE_TYPE(RoulettePitFallMofli, RouletteAnimatorMofli)
};
