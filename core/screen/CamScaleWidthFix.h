#pragma once

#include "engine/object/Behaviour.h"

// Keeps the visible width of a 4:3 screen at the authored size (20.48 world units) on any screen.
class CamScaleWidthFix : public engine::Behaviour
{
    ENGINE_TYPE(CamScaleWidthFix, engine::Behaviour)
protected:
    void Awake() override;
};
