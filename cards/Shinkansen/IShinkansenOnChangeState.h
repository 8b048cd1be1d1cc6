#pragma once

#include "cards/Shinkansen/ShinkansenState.h"

// Hears every running-state change of the train, also one to the state it already had.
class IShinkansenOnChangeState
{
public:
    virtual ~IShinkansenOnChangeState() = default;
    virtual void OnChangeState(ShinkansenState state) = 0;
};
