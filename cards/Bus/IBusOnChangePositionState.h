#pragma once

#include "cards/Bus/BusPositionState.h"

// Told of every change of the bus's area.
class IBusOnChangePositionState
{
public:
    virtual ~IBusOnChangePositionState() = default;

    virtual void OnChangePositionState(BusPositionState state) = 0;
};
