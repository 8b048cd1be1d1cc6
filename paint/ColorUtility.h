#pragma once

#include "engine/runtime/Color.h"

// Colour conversions that the engine's colour type does not offer.
class ColorUtility
{
public:
    // Hue, saturation and value in 0..1 to an opaque colour, in six sectors of hue; a hue outside them gives black.
    static engine::Color HSVToRGB(float h, float s, float v);
};
