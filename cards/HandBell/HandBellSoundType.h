#pragma once

#include "engine/object/TypeFwd.h"

// A bell's note, which is also the bell's index in the song player's bell array.
enum class HandBellSoundType
{
    C = 0,
    D = 1,
    E = 2,
    F = 3,
    G = 4,
    A = 5,
};

ENGINE_ENUM_NAMES(HandBellSoundType, {HandBellSoundType::C, "C"}, {HandBellSoundType::D, "D"},
                  {HandBellSoundType::E, "E"}, {HandBellSoundType::F, "F"}, {HandBellSoundType::G, "G"},
                  {HandBellSoundType::A, "A"})
