/*
 * Converts vectors and quaternions between glm and Bullet, and tests vectors for NaN and infinity.
 */
#pragma once

#include <btBulletDynamicsCommon.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cmath>

namespace engine
{

class BulletMath
{
public:
    static btVector3 ToBt(glm::vec3 v) { return {v.x, v.y, v.z}; }
    static glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
    // Bullet's constructor takes w last and glm's takes it first, hence the different orders.
    static btQuaternion ToBt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
    static glm::quat ToGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }
    static bool Finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
};

} // namespace engine
