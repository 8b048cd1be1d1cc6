#pragma once

#include "engine/object/Behaviour.h"

// Puffs the mascot up when bound to a tap; a scale snap on the same object brings it back.
class BellMofliScaleSnap : public engine::Behaviour
{
    ENGINE_TYPE(BellMofliScaleSnap, engine::Behaviour)
public:
    float defScale = 1.1f;

    void ScaleSnap();
};
