#pragma once

#include "engine/object/Behaviour.h"

// Something the bell sets off: the angry scene or one of the random events. While it plays the bell counts no
// rings, and its switches say whether the mascot's pose may change and whether the bell still rings.
class BellEvent : public engine::Behaviour
{
    ENGINE_TYPE(BellEvent, engine::Behaviour)
public:
    bool isPlaying = false;
    bool enableChangeMofli = false;
    bool enableTouchBell = true;

    virtual void PlayEvent() {}
};
