#pragma once

#include "engine/object/TypeFwd.h"

// Who sounds after a hole event: nobody, the Mofli (every note of the normal mode), or the ocarina character.
enum class OcarinaSoundState
{
    Stop = 0,
    SoundFromMofli = 1,
    SoundFromGacho = 2,
};

ENGINE_ENUM_NAMES(OcarinaSoundState, {OcarinaSoundState::Stop, "Stop"},
                  {OcarinaSoundState::SoundFromMofli, "SoundFromMofli"},
                  {OcarinaSoundState::SoundFromGacho, "SoundFromGacho"})
