/*
 * Applies a radial force to a body, along the line from the effector's position to the body's
 * centre of mass. Push works out direction and falloff and hands the result to
 * Rigidbody2D::AddForce.
 */
#include "engine/physics2d/PointEffector2D.h"

#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"

#include <algorithm>
#include <cmath>

namespace engine
{

ENGINE_DEFINE_TYPE(PointEffector2D)

void PointEffector2D::Describe(TypeBuilder<PointEffector2D>& type)
{
    type.Field("forceMagnitude", &PointEffector2D::_forceMagnitude)
        .Field("forceMode", &PointEffector2D::_forceMode)
        .Field("distanceScale", &PointEffector2D::_distanceScale)
        .Field("drag", &PointEffector2D::_drag)
        .Field("angularDrag", &PointEffector2D::_angularDrag);
}

void PointEffector2D::Push(const Collider2D&, Rigidbody2D& body, glm::vec2)
{
    // Drag comes before the early return, so a body at the very centre or an effector without a
    // finite force still gets it.
    AddDrag(body, _drag, _angularDrag);
    const glm::vec2 from = glm::vec2(GetTransform().Position());
    const glm::vec2 d = body.WorldCenterOfMass() - from;
    const float distance = std::sqrt(d.x * d.x + d.y * d.y);
    // At the centre there is no direction, and d / distance would divide by zero.
    if (distance < 1e-6f || !std::isfinite(_forceMagnitude))
        return;
    // The floor bounds the falloff near the centre and also catches a zero or negative scale. With
    // magnitude 8, distance 4 and scale 0.5, scaled is 2: InverseLinear gives 4, InverseSquared 2,
    // and any other mode 8.
    const float scaled = std::max(1e-3f, distance * (std::isfinite(_distanceScale) ? _distanceScale : 1.0f));
    float magnitude = _forceMagnitude;
    if (_forceMode == EffectorForceMode2D::InverseLinear)
        magnitude /= scaled;
    else if (_forceMode == EffectorForceMode2D::InverseSquared)
        magnitude /= scaled * scaled;
    body.AddForce(d / distance * magnitude);
}

} // namespace engine
