/*
 * Keeps the figure upright and sizes it each frame by how far its place on the globe is turned
 * from the front. Start fixes that place as an angle, and Update combines it with the globe's
 * current rotation.
 */
#include "cards/Earth/EarthMofli.h"

#include "cards/Earth/EarthSphere.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>

ENGINE_DEFINE_TYPE(EarthMofli)

void EarthMofli::Describe(engine::TypeBuilder<EarthMofli>& type)
{
    type.Field("earthSphere", &EarthMofli::earthSphere)
        .Field("myTheta", &EarthMofli::myTheta)
        .Operation("Init", &EarthMofli::Init);
}

float EarthMofli::ScaleFor(float facingAngle)
{
    // At 75 degrees this gives half size.
    return std::clamp((80.0f - facingAngle) / 10.0f, 0.0f, 1.0f);
}

void EarthMofli::Start()
{
    if (!earthSphere)
        earthSphere = engine::FindObjectOfType<EarthSphere>();
    // Measured once; later turning comes in through the globe's RotationY.
    const glm::vec3 at = GetTransform().Position();
    myTheta = EarthSphere::Theta(at.x, at.z);
}

float EarthMofli::CheckFront() const
{
    const EarthSphere* sphere = earthSphere.Get();
    // Without a globe the angle is 0, which shows the figure at full size.
    return sphere ? EarthSphere::FacingAngle(sphere->RotationY(), myTheta) : 0.0f;
}

void EarthMofli::Update()
{
    engine::Transform& transform = GetTransform();
    transform.SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    transform.SetLocalScale(glm::vec3(ScaleFor(CheckFront())));
}
