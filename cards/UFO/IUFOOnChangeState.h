#pragma once

#include "cards/UFO/UFOState.h"

// Told of every change of the game's phase, the previous phase first.
class IUFOOnChangeState
{
public:
    virtual ~IUFOOnChangeState() = default;

    virtual void OnChangeState(UFOState prevState, UFOState nextState) = 0;
};
