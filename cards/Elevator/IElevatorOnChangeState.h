#pragma once

#include "cards/Elevator/ElevatorState.h"

// Told of every change of the elevator, the previous record first.
class IElevatorOnChangeState
{
public:
    virtual ~IElevatorOnChangeState() = default;

    virtual void OnChangeState(ElevatorState prevState, ElevatorState nextState) = 0;
};
