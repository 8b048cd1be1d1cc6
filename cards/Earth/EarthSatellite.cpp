/*
 * Keeps a satellite upright and, from its angle to the front, sets both its size and whether its
 * sprites draw in the front or back order. Start records its place around the globe once, and
 * Update derives the rest from the globe's rotation every frame.
 */
#include "cards/Earth/EarthSatellite.h"

#include "cards/Earth/EarthSphere.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/render/SpriteRenderer.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>

ENGINE_DEFINE_TYPE(EarthSatellite)

void EarthSatellite::Describe(engine::TypeBuilder<EarthSatellite>& type)
{
    type.Field("earthSphere", &EarthSatellite::earthSphere)
        .Field("myTheta", &EarthSatellite::myTheta)
        .Field("srArray", &EarthSatellite::srArray)
        .Operation("SetSortingOrder", &EarthSatellite::SetSortingOrder);
}

float EarthSatellite::ScaleFor(float facingAngle)
{
    // Full BASE_SCALE up to 30 degrees, half of it at 90, nothing from 150.
    return std::clamp((150.0f - facingAngle) / 120.0f, 0.0f, 1.0f) * BASE_SCALE;
}

void EarthSatellite::Start()
{
    // The search is only a fallback for a reference that isn't set.
    if (!earthSphere)
        earthSphere = engine::FindObjectOfType<EarthSphere>();
    const glm::vec3 at = GetTransform().Position();
    myTheta = EarthSphere::Theta(at.x, at.z);
}

float EarthSatellite::CheckAngleFromFront() const
{
    const EarthSphere* sphere = earthSphere.Get();
    return sphere ? EarthSphere::FacingAngle(sphere->RotationY(), myTheta) : 0.0f;
}

void EarthSatellite::SetSortingOrder(bool isFront)
{
    for (const auto& ref : srArray)
        if (engine::SpriteRenderer* renderer = ref.Get())
            renderer->sortingOrder = isFront ? FRONT_ORDER : BACK_ORDER;
}

void EarthSatellite::Update()
{
    engine::Transform& transform = GetTransform();
    transform.SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // One angle serves both calls below, so order and size agree within a frame.
    const float a = CheckAngleFromFront();
    SetSortingOrder(IsFront(a));
    transform.SetLocalScale(glm::vec3(ScaleFor(a)));
}
