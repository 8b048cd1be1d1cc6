/*
 * Rotates a 2D vector about the origin.
 */
#include "core/base/Vector2Extension.h"

#include <cmath>

glm::vec2 Vector2Extension::V2Rotate(glm::vec2 v, float degrees)
{
    // Degrees to radians; turning (1, 0) by 90 gives about (0, 1).
    const float r = degrees * 0.017453292f;
    const float c = std::cos(r);
    const float s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
