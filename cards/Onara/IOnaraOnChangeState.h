#pragma once

#include "cards/Onara/OnaraHyperState.h"

// Hears every phase change of the hyper flight, broadcast by its controller.
class IOnaraOnChangeState
{
public:
    virtual ~IOnaraOnChangeState() = default;
    virtual void OnChangeState(OnaraHyperState prevState, OnaraHyperState nextState) = 0;
};
