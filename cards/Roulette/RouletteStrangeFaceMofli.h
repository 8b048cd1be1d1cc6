#pragma once

#include "cards/Roulette/RouletteCommonReaction.h"
#include "cards/Roulette/RouletteSequenceMofli.h"

// The reaction to the strange face: the call, then the acted scene's frames.
class RouletteStrangeFaceMofli
    : public RouletteCommonReaction<RouletteSequenceMofli, RouletteRouletteItem::ItemType::StrangeFace>
{
    ENGINE_TYPE(RouletteStrangeFaceMofli, RouletteSequenceMofli)
public:
    Clip _nameClip;
    Clips _guheheClips;

    RouletteStrangeFaceMofli() { _call = "CallA"; }

protected:
    void OnEnterCall() override;
    void OnEnterAnimationPlay() override;
};
