#pragma once

#include "cards/Roulette/RouletteAnimatorMofli.h"
#include "cards/Roulette/RouletteCommonReaction.h"

// The UFO reaction: the call, then the animator's acted scene.
class RouletteUFOMofli : public RouletteCommonReaction<RouletteAnimatorMofli, RouletteRouletteItem::ItemType::UFO>
{
    ENGINE_TYPE(RouletteUFOMofli, RouletteAnimatorMofli)
};
