#pragma once

// What a falling cat is doing: the values are stored in scene data.
enum class CherryBlossomsCatState
{
    FALL = 0,
    RUNLEFT = 1,
    RUNRIGHT = 2,
};
