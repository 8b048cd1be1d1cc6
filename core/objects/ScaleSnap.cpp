/*
 * Runs a damped spring on the scale: each physics step the distance to tgtScale feeds scaleVel,
 * which is then added to x and y alike.
 */
#include "core/objects/ScaleSnap.h"

#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"

#include <cmath>

ENGINE_DEFINE_TYPE(ScaleSnap)

void ScaleSnap::Describe(engine::TypeBuilder<ScaleSnap>& type)
{
    type.Field("tgtScale", &ScaleSnap::tgtScale)
        .Field("scaleVel", &ScaleSnap::scaleVel)
        .Operation("SetTgtScale", &ScaleSnap::SetTgtScale);
}

void ScaleSnap::FixedUpdate()
{
    engine::Transform& transform = GetTransform();
    if (transform.LocalScale().x == tgtScale)
        return;
    // Both must be small: a scale swinging through the target at speed is near it too, but has not
    // come to rest.
    if (std::abs(tgtScale - transform.LocalScale().x) < SETTLE && std::abs(scaleVel) < SETTLE)
    {
        transform.SetLocalScale(glm::vec3(tgtScale));
        scaleVel = 0.0f;
    }
    // Settling leaves the velocity at 0 here, so the scale stays exactly on the target (with z 0).
    const float x = transform.LocalScale().x;
    // From scale 0 toward 1 at rest: (0 + 1 * 0.3) * 0.8 = 0.24, so the scale becomes 0.24; the
    // next step adds 0.3744 and gives 0.6144.
    scaleVel = (scaleVel + (tgtScale - x) * STIFFNESS) * DAMPING;
    transform.SetLocalScale({x + scaleVel, x + scaleVel, 0.0f});
}
