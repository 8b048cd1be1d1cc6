#pragma once

#include <glm/vec2.hpp>

// A circle in the plane, for finding where a gear meshes with two others at once.
class Circle
{
public:
    // Centres closer than this have no usable intersection: the formula divides by their distance.
    static constexpr float COINCIDENT_DISTANCE = 1e-5f;

    glm::vec2 center{0.0f};
    float radius = 0.0f;

    Circle(glm::vec2 centerValue, float radiusValue) : center(centerValue), radius(radiusValue) {}

    // The crossing points of two circle outlines; false (both points zero) when they do not cross or touch, one
    // lies inside the other, or the centres coincide.
    static bool GetIntersectionPoints(const Circle& circle1, const Circle& circle2, glm::vec2& intersection1,
                                      glm::vec2& intersection2);
};
