#pragma once

#include "cards/Roulette/RouletteSequenceMofli.h"

// The reaction to the sneeze: the call, then the acted scene's frames.
class RouletteSneezeMofli : public RouletteSequenceMofli
{
    ENGINE_TYPE(RouletteSneezeMofli, RouletteSequenceMofli)
public:
    enum class State
    {
        Call = 0,
        AnimationPlay = 1,
        Complete = 2,
        CompleteDelay = 3,
    };

    State _curState = State::Call;
    Clip _nameClip;
    Clip _sneezeClip;
    bool _isPlayedSneezeAnimation = false;
    float _animationPlayInterval = 0.5f; // seconds of the resting pose before the sneeze
    std::string _def = "Def";
    float _elapsed = 0.0f; // seconds in the current state

    ItemType GetItemType() const override { return ItemType::Sneeze; }
    void PlayReaction() override { ChangeState(State::Call); }

protected:
    void Update() override;

private:
    void ChangeState(State next);
};
