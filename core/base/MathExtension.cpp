/*
 * Blends a value into its limits through exponentials and logarithms, so the curve bends near a
 * limit instead of breaking.
 */
#include "core/base/MathExtension.h"

#include <cmath>

// The result lies above both inputs: SoftMax(0, 0) is ln 2, about 0.69.
float MathExtension::SoftMax(float x, float minimum)
{
    return std::log(std::exp(x) + std::exp(minimum));
}

float MathExtension::SoftMin(float x, float maximum)
{
    return -std::log(std::exp(-x) + std::exp(-maximum));
}

float MathExtension::SoftClamp(float x, float min, float max)
{
    const float expMin = std::exp(min);
    const float expNegMax = std::exp(-max);
    // The inner logarithm is SoftMin against max; the outer one is SoftMax of that against min.
    return std::log(expMin + std::exp(-std::log(std::exp(-x) + expNegMax)));
}
