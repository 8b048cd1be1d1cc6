#pragma once

#include "cards/Roulette/RouletteCommonReaction.h"
#include "cards/Roulette/RouletteSequenceMofli.h"

// The reaction to the electric shock: the call, then the acted scene's frames.
class RouletteElectricShockMofli
    : public RouletteCommonReaction<RouletteSequenceMofli, RouletteRouletteItem::ItemType::ElectricShock>
{
    ENGINE_TYPE(RouletteElectricShockMofli, RouletteSequenceMofli)
public:
    Clips _nameClip;
    Clip _biribiriClip;
    Clip _iteteClip;

protected:
    void OnEnterCall() override;
    void OnEnterAnimationPlay() override;
};
