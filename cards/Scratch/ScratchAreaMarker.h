#pragma once

#include "engine/object/Behaviour.h"

// A point under an area's cover; the area opens once enough of its points have been rubbed.
class ScratchAreaMarker : public engine::Behaviour
{
    ENGINE_TYPE(ScratchAreaMarker, engine::Behaviour)
public:
    bool IsTouched = false;

    void OnTouch() { IsTouched = true; }
    void Setup() { IsTouched = false; }
};
