#pragma once

#include "engine/object/Behaviour.h"

// On screens wider than 4:3, shrinks the camera's size halfway towards the 4:3 width and keeps the view's bottom
// edge where the authored size puts it.
class CamScaleAlignBottom : public engine::Behaviour
{
    ENGINE_TYPE(CamScaleAlignBottom, engine::Behaviour)
protected:
    void Awake() override;
};
