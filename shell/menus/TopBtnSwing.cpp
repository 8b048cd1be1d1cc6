/*
 * Moves a transform as a damped spring about its z axis. Kicks only change the speed, and Swing
 * turns speed into angle once per frame. Swing and KickDraw are static and hold no state, so
 * another component can use them with its own speed.
 */
#include "shell/menus/TopBtnSwing.h"

#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Random.h"

#include <cmath>

ENGINE_DEFINE_TYPE(TopBtnSwing)

void TopBtnSwing::Describe(engine::TypeBuilder<TopBtnSwing>& type)
{
    type.Field("tgt", &TopBtnSwing::tgt)
        .Field("rotateSpeed", &TopBtnSwing::rotateSpeed)
        .Operation("AddAnglerForce", &TopBtnSwing::AddAnglerForce);
}

float TopBtnSwing::KickDraw()
{
    return engine::Random::Value() > 0.5f ? KICK : -KICK;
}

void TopBtnSwing::AddAnglerForce()
{
    rotateSpeed += KickDraw();
}

void TopBtnSwing::Update()
{
    if (engine::Transform* target = tgt.Get())
        Swing(*target, rotateSpeed);
}

void TopBtnSwing::Swing(engine::Transform& target, float& speed)
{
    glm::vec3 euler = target.LocalEulerAngles();
    if (euler.z == 0.0f && speed == 0.0f)
        return;
    // Angles above 180 count as negative, so the spring pulls the short way back: 350 reads as
    // -10.
    const float signedAngle = euler.z > 180.0f ? euler.z - 360.0f : euler.z;
    // A kick of 2 from rest gives a speed and angle of 1.9; the next frame gives (1.9 - 0.19) *
    // 0.95, about 1.62.
    speed = (speed - SPRING * signedAngle) * DAMPING;
    euler.z += speed;
    target.SetLocalEulerAngles(euler);
    if (std::abs(target.LocalEulerAngles().z) < REST && std::abs(speed) < REST)
    {
        // The swing only nears zero, so it is ended by hand. The identity rotation also clears any
        // tilt about x and y.
        target.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        speed = 0.0f;
    }
}
