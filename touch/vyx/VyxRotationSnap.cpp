/*
 * Each fixed step turns the gap between the body's rotation and tgtRotation into a torque, so the
 * pull grows with the gap.
 */
#include "touch/vyx/VyxRotationSnap.h"

#include "engine/object/TypeBuilder.h"
#include "engine/physics2d/Rigidbody2D.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{

bool Approximately(float a, float b)
{
    // Scales with the larger angle, about 0.00009 at 90 degrees; the denormal floor lets two zeros
    // pass the strict comparison.
    const float tolerance =
        std::max(0.000001f * std::max(std::abs(a), std::abs(b)), 8.0f * std::numeric_limits<float>::denorm_min());
    return std::abs(a - b) < tolerance;
}

} // namespace

ENGINE_DEFINE_TYPE(VyxRotationSnap)

void VyxRotationSnap::Describe(engine::TypeBuilder<VyxRotationSnap>& type)
{
    type.Field("tgtRotation", &VyxRotationSnap::tgtRotation)
        .Field("rate", &VyxRotationSnap::rate)
        .Field("nearDirection", &VyxRotationSnap::nearDirection);
}

void VyxRotationSnap::FixedUpdate()
{
    engine::Rigidbody2D* body = GetRigidbody2D();
    if (!body)
        return;
    const float r = body->Rotation();
    if (Approximately(tgtRotation, r))
        return;
    float diff = tgtRotation - r;
    // Folds the gap into -180 to 180: from 350 to 10, -340 becomes 20.
    if (nearDirection && std::isfinite(diff))
        diff = std::remainder(diff, 360.0f);
    body->AddTorque(diff * rate);
}
