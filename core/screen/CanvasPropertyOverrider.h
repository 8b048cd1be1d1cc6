#pragma once

#include "engine/object/Behaviour.h"

// Anchors its canvas's rectangle to the screen's safe area and orders the canvas after its controller's.
class CanvasPropertyOverrider : public engine::Behaviour
{
    ENGINE_TYPE(CanvasPropertyOverrider, engine::Behaviour)
public:
    bool isSafeCanvas = true;
    int additionalSortingOrder = 0;

    void UpdateCanvasProperty(int rootSortingOrder);
};
