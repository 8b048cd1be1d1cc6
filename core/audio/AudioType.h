#pragma once

#include "engine/object/TypeFwd.h"

// The value names are also folder names in clip resource paths.
enum class AudioType
{
    BGM = 0,
    SE = 1
};
ENGINE_ENUM_NAMES(AudioType, {AudioType::BGM, "BGM"}, {AudioType::SE, "SE"})
