#pragma once

#include "engine/object/TypeFwd.h"

// The doll's face; each value is also the index of its picture.
enum class KoboshiFaceState
{
    A = 0,
    B = 1,
    C = 2,
    D = 3,
};

ENGINE_ENUM_NAMES(KoboshiFaceState, {KoboshiFaceState::A, "A"}, {KoboshiFaceState::B, "B"}, {KoboshiFaceState::C, "C"},
                  {KoboshiFaceState::D, "D"})
