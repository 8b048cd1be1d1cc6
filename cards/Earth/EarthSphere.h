#pragma once

#include "engine/object/Behaviour.h"

// Marks the turning globe that the Mofli and the satellites face with.
class EarthSphere : public engine::Behaviour
{
    ENGINE_TYPE(EarthSphere, engine::Behaviour)
public:
    // Degrees brought into [-180, 180] by steps of 360.
    static float Wrap180(float degrees);
    // Degrees brought into [0, 360).
    static float Wrap360(float degrees);
    // How far, in degrees from 0 to 180, a point that stood at `theta` (atan2(z, x) at the start) has turned away
    // from the viewer once the globe stands at `sphereY` degrees about its vertical axis.
    static float FacingAngle(float sphereY, float theta);
    // The angle atan2(z, x) of a world position, in degrees.
    static float Theta(float x, float z);

    // The globe's own rotation about its vertical axis, in [0, 360).
    float RotationY() const;
};
