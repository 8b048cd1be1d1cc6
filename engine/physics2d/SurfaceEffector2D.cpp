/*
 * Gives the collider, for one step, a surface velocity along the object's x axis, which
 * PhysicsWorld2D turns into a contact tangent speed.
 */
#include "engine/physics2d/SurfaceEffector2D.h"

#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/physics2d/Collider2D.h"

#include <cmath>

namespace engine
{

ENGINE_DEFINE_TYPE(SurfaceEffector2D)

void SurfaceEffector2D::Describe(TypeBuilder<SurfaceEffector2D>& type)
{
    type.Field("speed", &SurfaceEffector2D::_speed);
}

void SurfaceEffector2D::Prepare(Collider2D& own, std::uint64_t step)
{
    const glm::vec3 axis = GetTransform().TransformDirection(glm::vec3(1.0f, 0.0f, 0.0f));
    const float length = std::sqrt(axis.x * axis.x + axis.y * axis.y);
    // An x axis pointing along z has no direction in the plane to divide out.
    if (length < 1e-6f || !std::isfinite(_speed))
        return;
    // Normalising after dropping z keeps the full speed on a tilted object: axis (0.6, 0, 0.8) at
    // speed 2 gives (2, 0).
    own.SetConveyor(glm::vec2(axis.x, axis.y) / length * _speed, step);
}

} // namespace engine
