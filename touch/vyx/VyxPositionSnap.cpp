/*
 * Pulls a free body towards its target on physics steps and places it there once it is both near
 * and slow. Awake picks the target, and SetTgtPosition can replace it with the present position. A
 * press clears the arrival flag, and the pull can resume after the release.
 */
#include "touch/vyx/VyxPositionSnap.h"

#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/physics2d/Rigidbody2D.h"

#include <glm/geometric.hpp>

ENGINE_DEFINE_TYPE(VyxPositionSnap)

void VyxPositionSnap::Describe(engine::TypeBuilder<VyxPositionSnap>& type)
{
    type.Field("defPos", &VyxPositionSnap::defPos)
        .Field("snapForce", &VyxPositionSnap::snapForce)
        .Field("snapAreaRad", &VyxPositionSnap::snapAreaRad)
        .Field("positionOnCreate", &VyxPositionSnap::positionOnCreate)
        .Field("alwaysActive", &VyxPositionSnap::alwaysActive);
}

void VyxPositionSnap::Awake()
{
    body = GetRigidbody2D();
    tgtPos = positionOnCreate ? glm::vec2(GetTransform().Position()) : defPos;
}

void VyxPositionSnap::SetTgtPosition()
{
    tgtPos = glm::vec2(GetTransform().Position());
}

void VyxPositionSnap::OnTouchBegan(engine::PointerEventData&)
{
    isSnapping = false;
    hasSnapped = false;
}

void VyxPositionSnap::FixedUpdate()
{
    engine::Rigidbody2D* spring = body.Get();
    if (!spring || IsGrabbed() || hasSnapped)
        return;
    const glm::vec2 diff = tgtPos - glm::vec2(GetTransform().Position());
    const float dist = glm::length(diff);
    isSnapping = dist < snapAreaRad;
    // An arriving piece gets no pull in that step: the force would act after the velocity is zeroed and carry it
    // off the target again.
    if (dist < ARRIVAL_DISTANCE && spring->Speed() < ARRIVAL_SPEED)
    {
        // With alwaysActive the flag stays clear, so a body pushed off within the radius is pulled
        // back without a new press.
        if (!alwaysActive)
            hasSnapped = true;
        GetTransform().SetPosition(glm::vec3(tgtPos, 0.0f));
        spring->SetPosition(tgtPos);
        spring->SetVelocity(glm::vec2(0.0f));
        return;
    }
    // Multiplying by the mass gives every body the same acceleration: 0.5 units away with
    // snapForce 100, a mass of 2 gets a force of 100 and so an acceleration of 50.
    if (isSnapping)
        spring->AddForce(diff * (spring->Mass() * snapForce));
}
