#pragma once

#include "engine/object/TypeFwd.h"

// START builds a stack and moves on to NORMAL in the same call; SUCCESS and FAIL wait for the next START.
enum class DarumaotoshiState
{
    START = 0,
    NORMAL = 1,
    SUCCESS = 2,
    FAIL = 3,
};

ENGINE_ENUM_NAMES(DarumaotoshiState, {DarumaotoshiState::START, "START"}, {DarumaotoshiState::NORMAL, "NORMAL"},
                  {DarumaotoshiState::SUCCESS, "SUCCESS"}, {DarumaotoshiState::FAIL, "FAIL"})
