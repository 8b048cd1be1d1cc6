#pragma once

#include "cards/Roulette/RouletteCommonReaction.h"
#include "cards/Roulette/RouletteSequenceMofli.h"

// The reaction to the sneeze: the call, then the acted scene's frames.
class RouletteSneezeMofli : public RouletteCommonReaction<RouletteSequenceMofli, RouletteRouletteItem::ItemType::Sneeze>
{
    ENGINE_TYPE(RouletteSneezeMofli, RouletteSequenceMofli)
public:
    Clip _nameClip;
    Clip _sneezeClip;
    bool _isPlayedSneezeAnimation = false;
    float _animationPlayInterval = 0.5f; // seconds of the resting pose before the sneeze
    std::string _def = "Def";

protected:
    void OnEnterCall() override;
    void OnEnterAnimationPlay() override;
    void OnAnimationPlayStep() override;
};
