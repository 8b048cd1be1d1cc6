#pragma once

#include "cards/Roulette/RouletteAnimatorMofli.h"

// The cat reaction: the call, then the animator's acted scene.
class RouletteCatMofli : public RouletteAnimatorMofli
{
    ENGINE_TYPE(RouletteCatMofli, RouletteAnimatorMofli)
public:
    enum class State
    {
        Call = 0,
        AnimationPlay = 1,
        Complete = 2,
        CompleteDelay = 3,
    };

    State _curState = State::Call;
    float _elapsed = 0.0f; // seconds in the current state

    RouletteCatMofli() { _call = "CallA"; }
    ItemType GetItemType() const override { return ItemType::Cat; }
    void PlayReaction() override { ChangeState(State::Call); }

protected:
    void Update() override;

private:
    void ChangeState(State next);
};
