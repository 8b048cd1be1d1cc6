/*
 * Moves its object to a stored world position each time it is enabled, or on request through the
 * ResetPosition operation.
 */
#include "cards/ShadowMatching/ShadowMatchingPositionResetter.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/physics2d/Rigidbody2D.h"

ENGINE_DEFINE_TYPE(ShadowMatchingPositionResetter)

void ShadowMatchingPositionResetter::Describe(engine::TypeBuilder<ShadowMatchingPositionResetter>& type)
{
    type.Field("defPos", &ShadowMatchingPositionResetter::defPos)
        .Operation("ResetPosition", &ShadowMatchingPositionResetter::ResetPosition);
}

void ShadowMatchingPositionResetter::OnEnable()
{
    ResetPosition();
}

void ShadowMatchingPositionResetter::ResetPosition()
{
    GetTransform().SetPosition(defPos);
    // The body would otherwise carry the object back to where it was on the next step.
    if (auto* body = GetComponent<engine::Rigidbody2D>())
    {
        // The body takes only x and y, so z comes from the transform alone; clearing the velocity
        // keeps earlier motion from carrying the object off again.
        body->SetPosition(glm::vec2(defPos));
        body->SetVelocity(glm::vec2(0.0f));
    }
}
