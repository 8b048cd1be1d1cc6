#pragma once

#include "engine/object/TypeFwd.h"

// The tumbler card's phase: the doll stands, the doll has run off, or it is coming back.
enum class KoboshiMainState
{
    NORMAL = 0,
    RUN = 1,
    RESTART = 2,
};

ENGINE_ENUM_NAMES(KoboshiMainState, {KoboshiMainState::NORMAL, "NORMAL"}, {KoboshiMainState::RUN, "RUN"},
                  {KoboshiMainState::RESTART, "RESTART"})
