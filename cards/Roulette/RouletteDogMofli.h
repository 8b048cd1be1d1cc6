#pragma once

#include "cards/Roulette/RouletteAnimatorMofli.h"
#include "cards/Roulette/RouletteCommonReaction.h"

// The dog reaction: the call, then the animator's acted scene.
class RouletteDogMofli : public RouletteCommonReaction<RouletteAnimatorMofli, RouletteRouletteItem::ItemType::Dog>
{
    ENGINE_TYPE(RouletteDogMofli, RouletteAnimatorMofli)
public:
    RouletteDogMofli() { _call = "CallA"; }
};
