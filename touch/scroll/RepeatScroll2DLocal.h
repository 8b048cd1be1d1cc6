#pragma once

#include "touch/scroll/RepeatScroll2D.h"

// RepeatScroll2D on the local placement; a screen edge set in the data is kept.
class RepeatScroll2DLocal : public RepeatScroll2D
{
    ENGINE_TYPE(RepeatScroll2DLocal, RepeatScroll2D)
protected:
    bool IsLocal() const override { return true; }
};
