/*
 * Rotates and mirrors 2D vectors, returning a new vector and leaving the caller's own unchanged.
 */
#pragma once

#include <glm/vec2.hpp>

class Vector2Extension
{
public:
    static glm::vec2 V2Rotate(glm::vec2 v, float degrees); // counter-clockwise
    // Mirrors across the vertical axis: (2, 3) becomes (-2, 3).
    static glm::vec2 V2FlipX(glm::vec2 v) { return {-v.x, v.y}; }
    static glm::vec2 V2FlipY(glm::vec2 v) { return {v.x, -v.y}; }
};
