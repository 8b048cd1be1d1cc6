#pragma once

#include "engine/object/TypeFwd.h"

// Which way round a battery lies. "NULL" (none recorded) cannot be a C++ name, as the standard headers define it.
enum class BatteryRotation
{
    Rot0 = 0,
    Rot180 = 1,
    Null = 2,
};

ENGINE_ENUM_NAMES(BatteryRotation, {BatteryRotation::Rot0, "Rot0"}, {BatteryRotation::Rot180, "Rot180"},
                  {BatteryRotation::Null, "NULL"})
