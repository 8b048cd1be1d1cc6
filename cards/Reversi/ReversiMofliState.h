#pragma once

#include "engine/object/TypeFwd.h"

// What a mascot shows: the opening talk, its turn or the other's, a pass, or the result.
enum class ReversiMofliState
{
    Start = 0,
    Talk = 1,
    Play = 2,
    Wait = 3,
    Skip = 4,
    Win = 5,
    Loose = 6,
    Draw = 7,
};

ENGINE_ENUM_NAMES(ReversiMofliState, {ReversiMofliState::Start, "Start"}, {ReversiMofliState::Talk, "Talk"},
                  {ReversiMofliState::Play, "Play"}, {ReversiMofliState::Wait, "Wait"},
                  {ReversiMofliState::Skip, "Skip"}, {ReversiMofliState::Win, "Win"},
                  {ReversiMofliState::Loose, "Loose"}, {ReversiMofliState::Draw, "Draw"})
