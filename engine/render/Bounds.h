/*
 * Describes a box by its centre and half size, derives the corners on demand and builds boxes from
 * corners or points.
 */
#pragma once

#include <glm/common.hpp>
#include <glm/vec3.hpp>

#include <span>

namespace engine
{

// An axis-aligned box in world space.
struct Bounds
{
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f}; // half the size

    glm::vec3 Size() const { return extents * 2.0f; }
    glm::vec3 Min() const { return center - extents; }
    glm::vec3 Max() const { return center + extents; }
    bool Contains(glm::vec3 p) const
    {
        // Compares distances from the centre, so points on a face count as inside.
        const glm::vec3 d = glm::abs(p - center);
        return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
    }

    // Corners (0,0,0) and (4,2,0) give centre (2,1,0) and extents (2,1,0).
    static Bounds FromMinMax(glm::vec3 min, glm::vec3 max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }
    static Bounds Enclosing(std::span<const glm::vec3> points)
    {
        // No points give a zero-size box at the origin.
        if (points.empty())
            return {};
        glm::vec3 min = points[0];
        glm::vec3 max = points[0];
        for (const glm::vec3& p : points)
        {
            min = glm::min(min, p);
            max = glm::max(max, p);
        }
        return FromMinMax(min, max);
    }
};

} // namespace engine
