#pragma once

#include "cards/Koboshi/KoboshiFaceState.h"

// Told of every face the doll pulls, the new face first.
class IKoboshiFaceOnChangeState
{
public:
    virtual ~IKoboshiFaceOnChangeState() = default;

    virtual void OnChangeFaceState(KoboshiFaceState curState, KoboshiFaceState prevState) = 0;
};
