#pragma once

#include "engine/object/TypeFwd.h"

// Which phrase of the tune the ukulele is at, or broken.
enum class UkuleleState
{
    PlaySound1 = 0,
    PlaySound2 = 1,
    PlaySound3 = 2,
    PlaySound4 = 3,
    Broken = 4,
};

ENGINE_ENUM_NAMES(UkuleleState, {UkuleleState::PlaySound1, "PlaySound1"}, {UkuleleState::PlaySound2, "PlaySound2"},
                  {UkuleleState::PlaySound3, "PlaySound3"}, {UkuleleState::PlaySound4, "PlaySound4"},
                  {UkuleleState::Broken, "Broken"})
