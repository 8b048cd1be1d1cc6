#pragma once

#include "engine/object/TypeFwd.h"

// Where a small character is: running about, rising in the beam, or riding the saucer.
enum class UFOCharacterState
{
    ESCAPE = 0,
    CATCHED = 1,
    ON_UFO = 2,
};

ENGINE_ENUM_NAMES(UFOCharacterState, {UFOCharacterState::ESCAPE, "ESCAPE"}, {UFOCharacterState::CATCHED, "CATCHED"},
                  {UFOCharacterState::ON_UFO, "ON_UFO"})
