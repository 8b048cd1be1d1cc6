#pragma once

#include "cards/Darumaotoshi/DarumaotoshiState.h"

// Told of every state change of the stack, the new state first.
class IDarumaotoshiOnChangeState
{
public:
    virtual ~IDarumaotoshiOnChangeState() = default;

    virtual void OnChangeState(DarumaotoshiState curState, DarumaotoshiState prevState) = 0;
};
