#pragma once

#include "engine/object/TypeFwd.h"

// The instrument the Mofli plays, in the order a tap on it steps through them.
enum class HarpState
{
    HARP = 0,
    KOTO = 1,
    GUITAR = 2,
    SANSHIN = 3,
};

ENGINE_ENUM_NAMES(HarpState, {HarpState::HARP, "HARP"}, {HarpState::KOTO, "KOTO"}, {HarpState::GUITAR, "GUITAR"},
                  {HarpState::SANSHIN, "SANSHIN"})
