#pragma once

#include "engine/object/TypeFwd.h"

// Battery sizes, smallest first, and the lid, which fits its own hole by the same rules.
enum class BatteryType
{
    BOT = 0,
    SMA = 1,
    MID = 2,
    BIG = 3,
    COVER = 4,
};

ENGINE_ENUM_NAMES(BatteryType, {BatteryType::BOT, "BOT"}, {BatteryType::SMA, "SMA"}, {BatteryType::MID, "MID"},
                  {BatteryType::BIG, "BIG"}, {BatteryType::COVER, "COVER"})
