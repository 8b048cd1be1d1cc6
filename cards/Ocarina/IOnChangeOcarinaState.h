#pragma once

#include "cards/Ocarina/OcarinaState.h"

// Told when the ocarina changes its mode.
class IOnChangeOcarinaState
{
public:
    virtual ~IOnChangeOcarinaState() = default;

    virtual void OnChangeState(OcarinaState state) = 0;
};
