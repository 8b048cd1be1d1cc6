#pragma once

#include "engine/object/TypeFwd.h"

// Which half of the day the clock's hour hand is in, so the shown time runs over 24 hours.
enum class ClockTimeState
{
    morning = 0,
    afternoon = 1,
};

ENGINE_ENUM_NAMES(ClockTimeState, {ClockTimeState::morning, "morning"}, {ClockTimeState::afternoon, "afternoon"})
