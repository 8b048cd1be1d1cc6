#pragma once

#include <glm/vec2.hpp>

// The segment geometry and falloff of the falloff canvases.
class PaintMathfx
{
public:
    // The point of the segment nearest to `point`; a segment of no length gives its start.
    static glm::vec2 NearestPointStrict(glm::vec2 lineStart, glm::vec2 lineEnd, glm::vec2 point);
    static glm::vec2 Normalize(glm::vec2 p);
    // clamp01(360 ^ (−0.01 − (distance / inRadius) ^ 2.5)): 0.943 on the line, 0.333 at half the radius.
    static float GaussFalloff(float distance, float inRadius);
};
