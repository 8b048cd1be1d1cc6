/*
 * Moves the local x and y scale towards tgtScale each fixed step, carrying scaleVel between steps;
 * x alone is measured and y is given the same value.
 */
#include "touch/vyx/VyxScaleSnap.h"

#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"

#include <cmath>

ENGINE_DEFINE_TYPE(VyxScaleSnap)

void VyxScaleSnap::Describe(engine::TypeBuilder<VyxScaleSnap>& type)
{
    type.Field("tgtScale", &VyxScaleSnap::tgtScale)
        .Field("snapRate", &VyxScaleSnap::snapRate)
        .Field("dragRate", &VyxScaleSnap::dragRate);
}

void VyxScaleSnap::FixedUpdate()
{
    engine::Transform& own = GetTransform();
    float x = own.LocalScale().x;
    if (x == tgtScale)
        return;
    // Both must be small, so a fast swing near the target is not cut short.
    if (std::abs(tgtScale - x) < REST && std::abs(scaleVel) < REST)
    {
        own.SetLocalScale({tgtScale, tgtScale, own.LocalScale().z});
        scaleVel = 0.0f;
        x = tgtScale;
    }
    // From 1 to 2 at rest, the default rates give 0.8 * (0 + 1 * 0.3) = 0.24.
    scaleVel = dragRate * (scaleVel + (tgtScale - x) * snapRate);
    // Only x and y spring; a zero z would flatten anything drawn or hit in depth.
    own.SetLocalScale({x + scaleVel, x + scaleVel, own.LocalScale().z});
}
