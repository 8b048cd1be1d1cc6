/*
 * Pulls a free body towards a target measured in its parent's space, so the target moves along
 * with the parent.
 */
#include "touch/vyx/VyxPositionSnapLocal.h"

#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/physics2d/Rigidbody2D.h"

#include <glm/geometric.hpp>

ENGINE_DEFINE_TYPE(VyxPositionSnapLocal)

void VyxPositionSnapLocal::Describe(engine::TypeBuilder<VyxPositionSnapLocal>& type)
{
    type.Field("defPos", &VyxPositionSnapLocal::defPos)
        .Field("snapForce", &VyxPositionSnapLocal::snapForce)
        .Field("snapAreaRad", &VyxPositionSnapLocal::snapAreaRad)
        .Field("positionOnCreate", &VyxPositionSnapLocal::positionOnCreate);
}

void VyxPositionSnapLocal::Awake()
{
    // The target is taken once, so changing defPos later has no effect.
    tgtPos = positionOnCreate ? glm::vec2(GetTransform().LocalPosition()) : defPos;
}

void VyxPositionSnapLocal::SetTgtPosition()
{
    tgtPos = glm::vec2(GetTransform().LocalPosition());
}

void VyxPositionSnapLocal::FixedUpdate()
{
    engine::Rigidbody2D* body = GetRigidbody2D();
    if (!body || IsGrabbed())
        return;
    const glm::vec2 diff = tgtPos - glm::vec2(GetTransform().LocalPosition());
    // At exactly snapAreaRad there is no pull yet.
    isSnapping = glm::length(diff) < snapAreaRad;
    // The pull shrinks to zero at the target, but nothing in this step brakes the body, so it can
    // swing past.
    if (isSnapping)
        body->AddForce(diff * (body->Mass() * snapForce));
}
