#pragma once

#include "engine/object/TypeFwd.h"

// The ocarina's two modes: notes by the covered holes, or voices upside down.
enum class OcarinaState
{
    NORMAL = 0,
    SPECIAL = 1,
};

ENGINE_ENUM_NAMES(OcarinaState, {OcarinaState::NORMAL, "NORMAL"}, {OcarinaState::SPECIAL, "SPECIAL"})
