#pragma once

#include "engine/object/TypeFwd.h"

// The juice's flavour; also the index of the cup's look and of the juice colour.
enum class JuiceType
{
    Orange = 0,
    Purple = 1,
    Green = 2,
};

ENGINE_ENUM_NAMES(JuiceType, {JuiceType::Orange, "Orange"}, {JuiceType::Purple, "Purple"}, {JuiceType::Green, "Green"})
