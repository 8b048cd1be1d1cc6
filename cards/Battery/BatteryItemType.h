#pragma once

#include "engine/object/TypeFwd.h"

// The toys, each working in its own way once its batteries are in.
enum class BatteryItemType
{
    RC = 0,
    LIGHT = 1,
    THERMOMETER = 2,
    TIMER = 3,
};

ENGINE_ENUM_NAMES(BatteryItemType, {BatteryItemType::RC, "RC"}, {BatteryItemType::LIGHT, "LIGHT"},
                  {BatteryItemType::THERMOMETER, "THERMOMETER"}, {BatteryItemType::TIMER, "TIMER"})
