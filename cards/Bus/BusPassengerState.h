#pragma once

#include "engine/object/TypeFwd.h"

// A passenger: waiting at its stop, carried by a finger, walking to the stop line, walking off, or riding.
enum class BusPassengerState
{
    WAIT = 0,
    ON_GRABBED = 1,
    RUN = 2,
    BACK = 3,
    ON_BUS = 4,
};

ENGINE_ENUM_NAMES(BusPassengerState, {BusPassengerState::WAIT, "WAIT"}, {BusPassengerState::ON_GRABBED, "ON_GRABBED"},
                  {BusPassengerState::RUN, "RUN"}, {BusPassengerState::BACK, "BACK"},
                  {BusPassengerState::ON_BUS, "ON_BUS"})
