#pragma once

#include "engine/object/TypeFwd.h"

// The pull-back car: standing, or running off slowly or fast.
enum class VehicleState
{
    STOP = 0,
    SLOW_RUN = 1,
    FAST_RUN = 2,
};

ENGINE_ENUM_NAMES(VehicleState, {VehicleState::STOP, "STOP"}, {VehicleState::SLOW_RUN, "SLOW_RUN"},
                  {VehicleState::FAST_RUN, "FAST_RUN"})
