#pragma once

#include "cards/Boushi/BoushiMofliState.h"

// Told of every costume change, the new costume first.
class IBoushiOnChangeState
{
public:
    virtual ~IBoushiOnChangeState() = default;

    virtual void OnChangeState(BoushiMofliState curState, BoushiMofliState prevState) = 0;
};
