/*
 * Pushes the object's 2D body when a touch begins, with forceVec as given or turned at random;
 * without a body nothing happens.
 */
#include "touch/vyx/VyxAddForce.h"

#include "engine/object/TypeBuilder.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/runtime/Random.h"

#include <glm/trigonometric.hpp>

#include <cmath>

ENGINE_DEFINE_TYPE(VyxAddForce)

void VyxAddForce::Describe(engine::TypeBuilder<VyxAddForce>& type)
{
    type.Field("isRandom", &VyxAddForce::isRandom).Field("forceVec", &VyxAddForce::forceVec);
}

void VyxAddForce::OnTouchBegan(engine::PointerEventData&)
{
    engine::Rigidbody2D* body = GetRigidbody2D();
    if (!body)
        return;
    glm::vec2 force = forceVec;
    if (isRandom)
    {
        const float angle = glm::radians(engine::Random::Range(0.0f, 360.0f));
        // The components scale separately: forceVec (3, 5) at 90 degrees gives about (3, 0), at 0
        // degrees (0, 5).
        force = {forceVec.x * std::sin(angle), forceVec.y * std::cos(angle)};
    }
    body->AddForce(force);
}
