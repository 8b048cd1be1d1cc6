#pragma once

#include "cards/Balloon/BalloonState.h"

// Told of every change of the balloon's motion.
class IBalloonOnChangeState
{
public:
    virtual ~IBalloonOnChangeState() = default;

    virtual void OnChangeState(BalloonState prevState, BalloonState nextState) = 0;
};
