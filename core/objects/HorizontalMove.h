#pragma once

#include "engine/object/Behaviour.h"

// Drifts sideways at a random speed per frame and wraps around the camera's view.
class HorizontalMove : public engine::Behaviour
{
    ENGINE_TYPE(HorizontalMove, engine::Behaviour)
public:
    void Setup(); // draws a new speed

    float minSpeed = 0.0f; // world units per frame
    float maxSpeed = 0.0f;
    float curSpeed = 0.0f;
    float screenLeft = 0.0f;
    float screenRight = 0.0f;
    float loopWidth = 0.0f;

protected:
    void Start() override;
    void Update() override;
};
