/*
 * Numbers and names the costumes; the numbers run without gaps from NONE to GENTLE, which code
 * that walks the states by value relies on.
 */
#pragma once

#include "engine/object/TypeFwd.h"

// The Mofli's costume; each hat gives one of them.
enum class BoushiMofliState
{
    NONE = 0,
    PIERROT = 1,
    SAMURAI = 2,
    SANTA = 3,
    ACTRESS = 4,
    GENTLE = 5,
};

ENGINE_ENUM_NAMES(BoushiMofliState, {BoushiMofliState::NONE, "NONE"}, {BoushiMofliState::PIERROT, "PIERROT"},
                  {BoushiMofliState::SAMURAI, "SAMURAI"}, {BoushiMofliState::SANTA, "SANTA"},
                  {BoushiMofliState::ACTRESS, "ACTRESS"}, {BoushiMofliState::GENTLE, "GENTLE"})
