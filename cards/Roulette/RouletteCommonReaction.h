#pragma once

#include "cards/Roulette/RouletteRouletteItem.h"

// The timeline every reaction but the experiment runs: the call for `CallTime`, the acted part for `CompleteTime`,
// Complete, and `CompleteDelayTime` later CompleteDelay, where it stays. Each reaction has a State of its own.
template <typename Base, RouletteRouletteItem::ItemType TYPE>
class RouletteCommonReaction : public Base
{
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

    RouletteRouletteItem::ItemType GetItemType() const override { return TYPE; }
    void PlayReaction() override { ChangeState(State::Call); }

protected:
    void Update() override
    {
        const int next = this->NextCommonState(static_cast<int>(_curState), _elapsed);
        if (_curState == State::AnimationPlay)
            this->OnAnimationPlayStep();
        if (next >= 0)
            ChangeState(static_cast<State>(next));
    }

private:
    void ChangeState(State next)
    {
        if (next == State::Call)
            this->OnEnterCall();
        else if (next == State::AnimationPlay)
            this->OnEnterAnimationPlay();
        else
            this->EnterReport(static_cast<int>(next));
        _curState = next;
        _elapsed = 0.0f;
    }
};
