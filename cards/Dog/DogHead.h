#pragma once

#include "touch/vyx/VyxBehaviour.h"

// The dog's head: an angry poke sets it wobbling about a new tilt, the wobble dying away frame by frame.
class DogHead : public VyxBehaviour
{
    ENGINE_TYPE(DogHead, VyxBehaviour)
public:
    static constexpr float MAX_TILT = 20.0f;
    static constexpr float POKE_AMPLITUDE = 2.0f;

    float tgtRot = 0.0f;
    float curRot = 0.0f; // degrees the wobble centres on
    float time = 0.0f;
    float freq = 10.0f;    // wobbles a second
    float amp = 0.0f;      // degrees
    float ampDecay = 0.2f; // lost each rendered frame

    void RandomRot();
    void ResetRot();

protected:
    void Update() override;
};
