#pragma once

#include "engine/object/Behaviour.h"

// Makes the button of its object usable once the scene has run for a while, so early taps do nothing.
class ActivateButtonOnStart : public engine::Behaviour
{
    ENGINE_TYPE(ActivateButtonOnStart, engine::Behaviour)
public:
    float elapsedTime = 0.0f; // seconds of game time counted so far
    float activeTime = 1.0f;  // seconds

protected:
    void Update() override;
};
