/*
 * Applies drag and a directed force to one body per Push call, and registers the effector's
 * settings by name with the type system.
 */
#include "engine/physics2d/AreaEffector2D.h"

#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/physics2d/Rigidbody2D.h"

#include <cmath>

namespace engine
{

ENGINE_DEFINE_TYPE(AreaEffector2D)

void AreaEffector2D::Describe(TypeBuilder<AreaEffector2D>& type)
{
    type.Field("forceAngle", &AreaEffector2D::_forceAngle)
        .Field("useGlobalAngle", &AreaEffector2D::_useGlobalAngle)
        .Field("forceMagnitude", &AreaEffector2D::_forceMagnitude)
        .Field("drag", &AreaEffector2D::_drag)
        .Field("angularDrag", &AreaEffector2D::_angularDrag);
}

void AreaEffector2D::Push(const Collider2D&, Rigidbody2D& body, glm::vec2)
{
    AddDrag(body, _drag, _angularDrag);
    // Drag has already been added by now, so a non-finite angle or magnitude cancels just the push
    // and no NaN reaches AddForce.
    if (!std::isfinite(_forceAngle) || !std::isfinite(_forceMagnitude))
        return;
    // Degrees run counterclockwise from +x: 0 gives (1, 0) and 90 gives (0, 1).
    glm::vec2 direction{std::cos(glm::radians(_forceAngle)), std::sin(glm::radians(_forceAngle))};
    if (!_useGlobalAngle)
        direction = glm::vec2(GetTransform().TransformDirection(glm::vec3(direction, 0.0f)));
    body.AddForce(direction * _forceMagnitude);
}

} // namespace engine
