/*
 * Finds the nearest point on a segment and turns a distance into a brush strength between 0 and 1.
 */
#include "paint/PaintMathfx.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

glm::vec2 PaintMathfx::NearestPointStrict(glm::vec2 lineStart, glm::vec2 lineEnd, glm::vec2 point)
{
    const glm::vec2 full = lineEnd - lineStart;
    const float length = glm::length(full);
    if (length <= 0.0f)
        return lineStart;
    const glm::vec2 d = Normalize(full);
    // Clamping keeps the result on the segment: from (0, 0) to (10, 0), point (14, 3) gives 14,
    // cut to 10.
    const float t = std::clamp(glm::dot(point - lineStart, d) / glm::dot(d, d), 0.0f, length);
    return lineStart + d * t;
}

glm::vec2 PaintMathfx::Normalize(glm::vec2 p)
{
    return p / glm::length(p);
}

float PaintMathfx::GaussFalloff(float distance, float inRadius)
{
    return std::clamp(std::pow(360.0f, -0.01f - std::pow(distance / inRadius, 2.5f)), 0.0f, 1.0f);
}
