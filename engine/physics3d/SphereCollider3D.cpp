/*
 * Builds a Bullet sphere from a radius and the object's scale, and reports a change only when the
 * radius differs.
 */
#include "engine/physics3d/SphereCollider3D.h"

#include "BulletMath.h"

#include "engine/object/TypeBuilder.h"

#include <algorithm>
#include <cmath>

namespace engine
{

ENGINE_DEFINE_TYPE(SphereCollider3D)

void SphereCollider3D::Describe(TypeBuilder<SphereCollider3D>& type)
{
    type.Field("radius", &SphereCollider3D::_radius);
}

void SphereCollider3D::SetRadius(float radius)
{
    if (radius != _radius)
        _radius = radius, Changed();
}

std::unique_ptr<btCollisionShape> SphereCollider3D::MakeShape(glm::vec3 scale)
{
    const glm::vec3 s = glm::abs(scale);
    // Signs are dropped: radius 0.5 under scale (1, -3, 2) gives 1.5.
    const float radius = std::fabs(_radius) * std::max({s.x, s.y, s.z});
    // Degenerate or non-finite spheres get no shape.
    if (!std::isfinite(radius) || radius < 1e-4f)
        return nullptr;
    return std::make_unique<btSphereShape>(radius);
}

} // namespace engine
