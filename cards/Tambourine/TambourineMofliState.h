#pragma once

#include "engine/object/TypeFwd.h"

// The tambourine's mascot: at rest, startled by a hit, or dizzy from shaking.
enum class TambourineMofliState
{
    BASE = 0,
    SURPRISE = 1,
    KURAKURA = 2,
};

ENGINE_ENUM_NAMES(TambourineMofliState, {TambourineMofliState::BASE, "BASE"},
                  {TambourineMofliState::SURPRISE, "SURPRISE"}, {TambourineMofliState::KURAKURA, "KURAKURA"})
