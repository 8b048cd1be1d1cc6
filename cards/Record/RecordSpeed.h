#pragma once

#include "engine/object/TypeFwd.h"

// The turntable's three speeds, also the index of the disc's turn per frame.
enum class RecordSpeed
{
    Low = 0,
    Middle = 1,
    High = 2,
};

ENGINE_ENUM_NAMES(RecordSpeed, {RecordSpeed::Low, "Low"}, {RecordSpeed::Middle, "Middle"}, {RecordSpeed::High, "High"})
