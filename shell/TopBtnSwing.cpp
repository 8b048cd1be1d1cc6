/*
 * Swings the target about its z axis as a damped spring: each frame the angle pulls the speed
 * back, damping shrinks it, and the speed is added to the angle until both are small enough to
 * snap to rest.
 */
#include "shell/TopBtnSwing.h"

#include "engine/runtime/Random.h"

#include <cmath>

ENGINE_DEFINE_TYPE(TopBtnSwing)

void TopBtnSwing::Describe(engine::TypeBuilder<TopBtnSwing>& type)
{
    type.Field("tgt", &TopBtnSwing::tgt)
        .Field("rotateSpeed", &TopBtnSwing::rotateSpeed)
        .Operation("AddAnglerForce", &TopBtnSwing::AddAnglerForce);
}

void TopBtnSwing::AddAnglerForce()
{
    rotateSpeed += engine::Random::Value() > 0.5f ? KICK : -KICK;
}

void TopBtnSwing::Update()
{
    engine::Transform* target = tgt.Get();
    if (!target)
        return;
    glm::vec3 euler = target->LocalEulerAngles();
    if (euler.z == 0.0f && rotateSpeed == 0.0f)
        return;
    // Angles past 180 count as negative: 350 becomes -10, so the spring turns it forward through
    // 360, the short way.
    const float signedAngle = euler.z > 180.0f ? euler.z - 360.0f : euler.z;
    rotateSpeed = (rotateSpeed - SPRING * signedAngle) * DAMPING;
    euler.z += rotateSpeed;
    target->SetLocalEulerAngles(euler);
    if (std::abs(target->LocalEulerAngles().z) < REST && std::abs(rotateSpeed) < REST)
    {
        target->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        rotateSpeed = 0.0f;
    }
}
