#pragma once

// Smooth minimum and maximum, in single precision.
class MathExtension
{
public:
    static float SoftMax(float x, float minimum); // ln(e^x + e^minimum)
    static float SoftMin(float x, float maximum); // -ln(e^-x + e^-maximum)
    static float SoftClamp(float x, float min, float max);
};
