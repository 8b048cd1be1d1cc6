#pragma once

#include "engine/object/TypeFwd.h"

// The game: played, just decided (the mascots celebrate), or over with the restart control reachable.
enum class ReversiState
{
    Play = 0,
    Complete = 1,
    End = 2,
};

ENGINE_ENUM_NAMES(ReversiState, {ReversiState::Play, "Play"}, {ReversiState::Complete, "Complete"},
                  {ReversiState::End, "End"})
