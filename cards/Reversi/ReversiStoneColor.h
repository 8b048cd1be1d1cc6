#pragma once

#include "engine/object/TypeFwd.h"

// The side a stone shows. None counts as no stone wherever the board is read.
enum class ReversiStoneColor
{
    Black = 0,
    White = 1,
    None = 2,
};

ENGINE_ENUM_NAMES(ReversiStoneColor, {ReversiStoneColor::Black, "Black"}, {ReversiStoneColor::White, "White"},
                  {ReversiStoneColor::None, "None"})
