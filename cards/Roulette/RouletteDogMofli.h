#pragma once

#include "cards/Roulette/RouletteAnimatorMofli.h"

// The dog reaction: the call, then the animator's acted scene.
class RouletteDogMofli : public RouletteAnimatorMofli
{
    ENGINE_TYPE(RouletteDogMofli, RouletteAnimatorMofli)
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

    RouletteDogMofli() { _call = "CallA"; }
    ItemType GetItemType() const override { return ItemType::Dog; }
    void PlayReaction() override { ChangeState(State::Call); }

protected:
    void Update() override;

private:
    void ChangeState(State next);
};
