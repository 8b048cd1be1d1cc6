#pragma once

#include "engine/object/TypeFwd.h"

enum class AudioPlayType
{
    Single = 0,   // the channel's own clip: replaces what it plays, honours loop and start time
    Multiple = 1, // an overlapping one-shot; loop and start time do not apply
};
ENGINE_ENUM_NAMES(AudioPlayType, {AudioPlayType::Single, "Single"}, {AudioPlayType::Multiple, "Multiple"})
