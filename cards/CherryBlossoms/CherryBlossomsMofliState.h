#pragma once

// What the mascot under the tree is busy with; a fall object starts only while it is DEFAULT.
enum class CherryBlossomsMofliState
{
    DEFAULT = 0,
    TALK = 1,
    SURPRISE = 2,
    EAT = 3,
};
