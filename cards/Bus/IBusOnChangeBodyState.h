#pragma once

#include "cards/Bus/BusBodyState.h"

// Told of every change of the bus's state.
class IBusOnChangeBodyState
{
public:
    virtual ~IBusOnChangeBodyState() = default;

    virtual void OnChangeBodyState(BusBodyState state) = 0;
};
