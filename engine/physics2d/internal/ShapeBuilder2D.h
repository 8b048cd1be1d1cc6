#pragma once

#include <glm/vec2.hpp>

#include <span>
#include <vector>

namespace engine
{

// Turns world-scaled outlines into pieces Box2D accepts. Box2D as packaged keeps its assertions, so anything
// degenerate (too small, too few distinct points, not finite) must be caught here: an empty result means the
// shape is left out.
class ShapeBuilder2D
{
public:
    static constexpr float WELD_DISTANCE = 0.005f; // Box2D's linear slop: closer points are one point
    static constexpr float MIN_RADIUS = 0.0025f;
    static constexpr int MAX_POLYGON_VERTICES = 8;

    // Convex pieces, each counter-clockwise with 3 to 8 vertices, covering a simple outline of either winding.
    static std::vector<std::vector<glm::vec2>> ConvexPieces(std::span<const glm::vec2> outline);
    // A polyline with neighbours at least WELD_DISTANCE apart; empty when fewer than two points are left.
    static std::vector<glm::vec2> Chain(std::span<const glm::vec2> points);
    static bool ValidRadius(float radius);

private:
    static std::vector<glm::vec2> Welded(std::span<const glm::vec2> points, bool closed);
    static std::vector<glm::vec2> ConvexHull(std::span<const glm::vec2> points);
    static bool SoundConvex(std::span<const glm::vec2> polygon);
    static std::vector<std::vector<glm::vec2>> Triangulate(std::vector<glm::vec2> outline);
};

} // namespace engine
