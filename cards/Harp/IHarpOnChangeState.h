#pragma once

#include "cards/Harp/HarpState.h"

// Told when the Mofli takes up another instrument.
class IHarpOnChangeState
{
public:
    virtual ~IHarpOnChangeState() = default;

    virtual void OnChangeState(HarpState nextState) = 0;
};
