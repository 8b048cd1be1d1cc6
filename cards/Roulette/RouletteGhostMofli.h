#pragma once

#include "cards/Roulette/RouletteAnimatorMofli.h"
#include "cards/Roulette/RouletteCommonReaction.h"

// The ghost reaction: the call, then the animator's acted scene.
class RouletteGhostMofli : public RouletteCommonReaction<RouletteAnimatorMofli, RouletteRouletteItem::ItemType::Ghost>
{
    ENGINE_TYPE(RouletteGhostMofli, RouletteAnimatorMofli)
};
