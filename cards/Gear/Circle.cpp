/*
 * Finds where two circles cross by stepping from the first centre along the line of centres to the
 * common chord, then sideways by half the chord in both directions.
 */
#include "cards/Gear/Circle.h"

#include <algorithm>
#include <cmath>

bool Circle::GetIntersectionPoints(const Circle& circle1, const Circle& circle2, glm::vec2& intersection1,
                                   glm::vec2& intersection2)
{
    intersection1 = glm::vec2(0.0f);
    intersection2 = glm::vec2(0.0f);
    const double dx = static_cast<double>(circle2.center.x) - circle1.center.x;
    const double dy = static_cast<double>(circle2.center.y) - circle1.center.y;
    const double d = std::sqrt(dx * dx + dy * dy);
    const double r1 = circle1.radius;
    const double r2 = circle2.radius;
    // Written as a negation so that a NaN distance is rejected too.
    if (!(d >= COINCIDENT_DISTANCE) || d > r1 + r2 || d < std::abs(r1 - r2))
        return false;
    // With centres (0,0) and (8,0) and both radii 5, a is 4 and h is 3, giving (4,-3) and then
    // (4,3).
    const double a = (d * d + r1 * r1 - r2 * r2) / (2.0 * d);
    // Tangent circles can round a² a hair past r1².
    const double h = std::sqrt(std::max(0.0, r1 * r1 - a * a));
    const double px = circle1.center.x + a * dx / d;
    const double py = circle1.center.y + a * dy / d;
    intersection1 = glm::vec2(static_cast<float>(px + dy * h / d), static_cast<float>(py - dx * h / d));
    intersection2 = glm::vec2(static_cast<float>(px - dy * h / d), static_cast<float>(py + dx * h / d));
    return true;
}
