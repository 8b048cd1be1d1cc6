#pragma once

#include "engine/object/TypeFwd.h"

// Whether the piano's mascot sleeps (the keys play piano notes) or is woken (they play the old man's voice).
enum class PianoMofliState
{
    SLEEP = 0,
    WAKEUP = 1,
};

ENGINE_ENUM_NAMES(PianoMofliState, {PianoMofliState::SLEEP, "SLEEP"}, {PianoMofliState::WAKEUP, "WAKEUP"})
