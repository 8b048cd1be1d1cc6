/*
 * Turns positions and the globe's rotation into angles in degrees, and the two together into a
 * distance from the front.
 */
#include "cards/Earth/EarthSphere.h"

#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"

#include <cmath>

ENGINE_DEFINE_TYPE(EarthSphere)

void EarthSphere::Describe(engine::TypeBuilder<EarthSphere>&) {}

float EarthSphere::Wrap360(float degrees)
{
    float d = std::fmod(degrees, 360.0f);
    if (d < 0.0f)
        d += 360.0f;
    // Adding 360 to a tiny negative remainder can round to exactly 360, which lies outside the
    // half-open range.
    return d >= 360.0f ? 0.0f : d;
}

float EarthSphere::Wrap180(float degrees)
{
    float d = std::fmod(degrees, 360.0f);
    if (d > 180.0f)
        d -= 360.0f;
    else if (d < -180.0f)
        d += 360.0f;
    return d;
}

float EarthSphere::FacingAngle(float sphereY, float theta)
{
    // With sphereY 0, theta -90 gives 0, the front, and theta 90 gives |-180| = 180, the back.
    return std::fabs(Wrap180(sphereY - theta - 90.0f));
}

float EarthSphere::Theta(float x, float z)
{
    return std::atan2(z, x) * 180.0f / 3.14159265358979f;
}

float EarthSphere::RotationY() const
{
    return Wrap360(GetTransform().EulerAngles().y);
}
