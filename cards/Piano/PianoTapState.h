#pragma once

#include "engine/object/TypeFwd.h"

// Whether a key of the piano is held.
enum class PianoTapState
{
    ON = 0,
    OFF = 1,
};

ENGINE_ENUM_NAMES(PianoTapState, {PianoTapState::ON, "ON"}, {PianoTapState::OFF, "OFF"})
