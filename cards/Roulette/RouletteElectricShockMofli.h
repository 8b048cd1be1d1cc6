#pragma once

#include "cards/Roulette/RouletteSequenceMofli.h"

// The reaction to the electric shock: the call, then the acted scene's frames.
class RouletteElectricShockMofli : public RouletteSequenceMofli
{
    ENGINE_TYPE(RouletteElectricShockMofli, RouletteSequenceMofli)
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
    Clip _biribiriClip;
    Clip _iteteClip;
    float _elapsed = 0.0f; // seconds in the current state

    ItemType GetItemType() const override { return ItemType::ElectricShock; }
    void PlayReaction() override { ChangeState(State::Call); }

protected:
    void Update() override;

private:
    void ChangeState(State next);
};
