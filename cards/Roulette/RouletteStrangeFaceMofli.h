#pragma once

#include "cards/Roulette/RouletteSequenceMofli.h"

// The reaction to the strange face: the call, then the acted scene's frames.
class RouletteStrangeFaceMofli : public RouletteSequenceMofli
{
    ENGINE_TYPE(RouletteStrangeFaceMofli, RouletteSequenceMofli)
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
    Clips _guheheClips;
    float _elapsed = 0.0f; // seconds in the current state

    RouletteStrangeFaceMofli() { _call = "CallA"; }

    ItemType GetItemType() const override { return ItemType::StrangeFace; }
    void PlayReaction() override { ChangeState(State::Call); }

protected:
    void Update() override;

private:
    void ChangeState(State next);
};
