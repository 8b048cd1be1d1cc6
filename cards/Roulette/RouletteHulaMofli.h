#pragma once

#include "cards/Roulette/RouletteCommonReaction.h"
#include "cards/Roulette/RouletteSequenceMofli.h"

// The reaction to the hula dance: the call, then the acted scene's frames.
class RouletteHulaMofli : public RouletteCommonReaction<RouletteSequenceMofli, RouletteRouletteItem::ItemType::Hula>
{
    ENGINE_TYPE(RouletteHulaMofli, RouletteSequenceMofli)
public:
    Clips _nameClip;
    Clips _danceClips;

    RouletteHulaMofli() { _call = "CallA"; }

protected:
    void OnEnterCall() override;
    void OnEnterAnimationPlay() override;
};
