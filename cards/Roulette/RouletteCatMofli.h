#pragma once

#include "cards/Roulette/RouletteAnimatorMofli.h"
#include "cards/Roulette/RouletteCommonReaction.h"

// The cat reaction: the call, then the animator's acted scene.
class RouletteCatMofli : public RouletteCommonReaction<RouletteAnimatorMofli, RouletteRouletteItem::ItemType::Cat>
{
    ENGINE_TYPE(RouletteCatMofli, RouletteAnimatorMofli)
public:
    RouletteCatMofli() { _call = "CallA"; }
};
