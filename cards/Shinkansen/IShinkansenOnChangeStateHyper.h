#pragma once

#include "cards/Shinkansen/ShinkansenHyperState.h"

// Hears its own hyper train's running-state changes; the train calls it directly.
class IShinkansenOnChangeStateHyper
{
public:
    virtual ~IShinkansenOnChangeStateHyper() = default;
    virtual void OnChangeState(ShinkansenHyperState state) = 0;
};
