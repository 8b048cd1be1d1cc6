#pragma once

#include "engine/object/Behaviour.h"

// Marks the one object under a paging view that must be exactly one page wide.
class ScrollRectRoot : public engine::Behaviour
{
    ENGINE_TYPE(ScrollRectRoot, engine::Behaviour)
};
