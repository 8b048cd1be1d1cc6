#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Color.h"

namespace engine
{
class Image;
}

// Makes a UI image shimmer: its colour steps round a band of hues at a fixed rate, at full saturation and value.
class PikaPikaImage : public engine::Behaviour
{
    ENGINE_TYPE(PikaPikaImage, engine::Behaviour)
public:
    engine::Ref<engine::Image> img; // the image of this object, taken just before the first frame
    float hue = 0.0f;               // degrees stepped so far
    float fps = 30.0f;              // colour steps per second
    float hueStep = 25.0f;          // degrees per step
    float hueOffset = 0.0f;         // degrees where the band starts
    float hueRange = 120.0f;        // degrees of the band
    float elapsedTime = 0.0f;       // seconds not yet spent on a step

    // The colour of hue `degrees` at full saturation and value.
    static engine::Color HueColor(float degrees);
    // The hue shown for `hue`: within the band, from its start, in 0 to 360 degrees.
    float ShownHue() const;

protected:
    void Start() override;
    void Update() override;
};
