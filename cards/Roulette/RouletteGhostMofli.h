#pragma once

#include "cards/Roulette/RouletteAnimatorMofli.h"

// The ghost reaction: the call, then the animator's acted scene.
class RouletteGhostMofli : public RouletteAnimatorMofli
{
    ENGINE_TYPE(RouletteGhostMofli, RouletteAnimatorMofli)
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

    ItemType GetItemType() const override { return ItemType::Ghost; }
    void PlayReaction() override { ChangeState(State::Call); }

protected:
    void Update() override;

private:
    void ChangeState(State next);
};
