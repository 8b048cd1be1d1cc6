#pragma once

#include <box2d/box2d.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>

#include <algorithm>
#include <cmath>

namespace engine
{

// Conversions at the Box2D boundary: Box2D works in radians, the runtime in degrees.
class Box2DMath
{
public:
    static b2Vec2 ToB2(glm::vec2 v) { return {v.x, v.y}; }
    static glm::vec2 ToGlm(const b2Vec2& v) { return {v.x, v.y}; }
    static bool Finite(glm::vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
    // Field values as Box2D may take them: a value that is not finite reads as 0.
    static float FiniteOrZero(float v) { return std::isfinite(v) ? v : 0.0f; }
    static float NonNegative(float v) { return std::isfinite(v) ? std::max(0.0f, v) : 0.0f; }
    // The turn about z of a rotation, read from where it takes the x axis.
    static float AngleOf(const glm::quat& rotation)
    {
        const glm::vec3 x = rotation * glm::vec3(1.0f, 0.0f, 0.0f);
        return std::atan2(x.y, x.x);
    }
    // `angle` moved by whole turns to lie within half a turn of `near`, so that unbounded angles stay unbounded.
    static float Unwrap(float angle, float near)
    {
        constexpr float TURN = 6.28318530718f;
        return angle + TURN * std::round((near - angle) / TURN);
    }
};

} // namespace engine
