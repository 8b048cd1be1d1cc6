/*
 * Stores a corner and a size and derives the other points on demand, without normalising negative
 * sizes.
 */
#pragma once

#include <glm/vec2.hpp>

namespace engine
{

// An axis-aligned rectangle by its lower-left corner and size.
struct Rect
{
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    glm::vec2 Min() const { return {x, y}; }
    glm::vec2 Max() const { return {x + width, y + height}; }
    glm::vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    glm::vec2 Size() const { return {width, height}; }
    // Half-open: x = 0 with width 10 holds 0 but not 10. A zero or negative size contains nothing.
    bool Contains(glm::vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

} // namespace engine
