/*
 * Numbers the forms; MokkinTitles uses the value as a title's index, so order matters.
 */
#pragma once

#include "engine/object/TypeFwd.h"

// The xylophone's three forms.
enum class MokkinState
{
    MOKKIN = 0,
    TEKKIN = 1,
    MOTEKIN = 2,
};

ENGINE_ENUM_NAMES(MokkinState, {MokkinState::MOKKIN, "MOKKIN"}, {MokkinState::TEKKIN, "TEKKIN"},
                  {MokkinState::MOTEKIN, "MOTEKIN"})
