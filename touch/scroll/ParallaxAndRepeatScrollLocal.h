#pragma once

#include "touch/scroll/ParallaxAndRepeatScroll.h"

// ParallaxAndRepeatScroll on the local placement, stepped with the physics: the target may be none (then it
// only wraps), and a screen edge set in the data is kept.
class ParallaxAndRepeatScrollLocal : public ParallaxAndRepeatScroll
{
    ENGINE_TYPE(ParallaxAndRepeatScrollLocal, ParallaxAndRepeatScroll)
protected:
    void Update() override {}
    void FixedUpdate() override { Scroll(); }
    bool IsLocal() const override { return true; }
    bool NeedsTarget() const override { return false; }
};
