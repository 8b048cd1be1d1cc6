#include "engine/physics2d/SurfaceEffector2D.h"

#include "engine/object/Transform.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/runtime/Time.h"

#include <algorithm>
#include <cmath>

namespace engine
{

ENGINE_DEFINE_TYPE(SurfaceEffector2D)

void SurfaceEffector2D::Describe(TypeBuilder<SurfaceEffector2D>& type)
{
    type.Field("speed", &SurfaceEffector2D::_speed).Field("forceScale", &SurfaceEffector2D::_forceScale);
}

void SurfaceEffector2D::Push(const Collider2D&, Rigidbody2D& body, glm::vec2 contactPoint)
{
    if (!std::isfinite(_speed) || !std::isfinite(_forceScale))
        return;
    const glm::vec3 axis3 = GetTransform().TransformDirection(glm::vec3(1.0f, 0.0f, 0.0f));
    glm::vec2 axis{axis3.x, axis3.y};
    const float length = std::sqrt(axis.x * axis.x + axis.y * axis.y);
    if (length < 1e-6f)
        return;
    axis /= length;
    const glm::vec2 v = body.GetPointVelocity(contactPoint);
    const float along = v.x * axis.x + v.y * axis.y;
    const float scale = std::clamp(_forceScale, 0.0f, 1.0f);
    body.AddForceAtPosition(axis * ((_speed - along) * body.Mass() / Time::physicsStep() * scale), contactPoint);
}

} // namespace engine
