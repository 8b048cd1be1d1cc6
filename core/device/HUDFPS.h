#pragma once

#include "engine/object/Behaviour.h"
#include "engine/runtime/Color.h"

// A developer's frame-rate readout in the text on its object, refreshed every `updateInterval` seconds.
class HUDFPS : public engine::Behaviour
{
    ENGINE_TYPE(HUDFPS, engine::Behaviour)
public:
    static constexpr engine::Color SLOW_COLOR{1.0f, 0.92156863f, 0.015686275f, 1.0f}; // below 30 frames a second
    static constexpr engine::Color FAST_COLOR{0.0f, 1.0f, 0.0f, 1.0f};

    float updateInterval = 0.5f; // seconds
    float accum = 0.0f;
    int frames = 0;
    float timeleft = 0.0f; // seconds

protected:
    void Start() override;
    void Update() override;
};
