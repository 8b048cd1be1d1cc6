#pragma once

#include "engine/object/TypeFwd.h"

// The phases of the hyper flight. MOVEUP is never entered.
enum class OnaraHyperState
{
    WAIT = 0,
    COUNTDOWN = 1,
    UP = 2,
    MOVEUP = 3,
    GAMEOVER = 4,
    END = 5,
};

ENGINE_ENUM_NAMES(OnaraHyperState, {OnaraHyperState::WAIT, "WAIT"}, {OnaraHyperState::COUNTDOWN, "COUNTDOWN"},
                  {OnaraHyperState::UP, "UP"}, {OnaraHyperState::MOVEUP, "MOVEUP"},
                  {OnaraHyperState::GAMEOVER, "GAMEOVER"}, {OnaraHyperState::END, "END"})
