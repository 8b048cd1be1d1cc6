#pragma once

#include "core/audio/AudioType.h"

// Addresses a managed effect channel by id, and so whatever that channel plays at the moment: once the sound a
// handle started has ended, the channel may be handed to another caller and the old handle follows it.
struct AudioHandle
{
    int Id = 0;
    AudioType Type = AudioType::SE;
};
