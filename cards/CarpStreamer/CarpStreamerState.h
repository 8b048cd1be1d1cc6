#pragma once

#include "engine/object/TypeFwd.h"

// A streamer bobs where it was let go until a rightward fling sends it swimming away for good.
enum class CarpStreamerState
{
    STOP = 0,
    SWIM = 1,
};

ENGINE_ENUM_NAMES(CarpStreamerState, {CarpStreamerState::STOP, "STOP"}, {CarpStreamerState::SWIM, "SWIM"})
