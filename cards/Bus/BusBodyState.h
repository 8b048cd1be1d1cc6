#pragma once

#include "engine/object/TypeFwd.h"

// The bus: driving, stopped, stopping near a stop with the door to open, or standing with the door open.
enum class BusBodyState
{
    RUN = 0,
    STOP = 1,
    STOP_AND_WILL_OPEN = 2,
    OPEN = 3,
};

ENGINE_ENUM_NAMES(BusBodyState, {BusBodyState::RUN, "RUN"}, {BusBodyState::STOP, "STOP"},
                  {BusBodyState::STOP_AND_WILL_OPEN, "STOP_AND_WILL_OPEN"}, {BusBodyState::OPEN, "OPEN"})
