#pragma once

#include "cards/Roulette/RouletteSequenceMofli.h"

// The reaction to the hula dance: the call, then the acted scene's frames.
class RouletteHulaMofli : public RouletteSequenceMofli
{
    ENGINE_TYPE(RouletteHulaMofli, RouletteSequenceMofli)
public:
    enum class State
    {
        Call = 0,
        AnimationPlay = 1,
        Complete = 2,
        CompleteDelay = 3,
    };

    State _curState = State::Call;
    Clips _nameClip;
    Clips _danceClips;
    float _elapsed = 0.0f; // seconds in the current state

    RouletteHulaMofli() { _call = "CallA"; }

    ItemType GetItemType() const override { return ItemType::Hula; }
    void PlayReaction() override { ChangeState(State::Call); }

protected:
    void Update() override;

private:
    void ChangeState(State next);
};
