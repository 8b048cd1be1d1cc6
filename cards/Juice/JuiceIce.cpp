#include "cards/Juice/JuiceIce.h"

#include "core/audio/AudioManager.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/physics2d/Collider2D.h"

#include <glm/geometric.hpp>

ENGINE_DEFINE_TYPE(JuiceIce)

void JuiceIce::Describe(engine::TypeBuilder<JuiceIce>& type)
{
    type.Field("conflictClips", &JuiceIce::conflictClips);
}

void JuiceIce::OnCollisionEnter2D(const engine::Collision2D& collision)
{
    // Of two cubes that meet only the right-hand one sounds, so a knock clinks once.
    if (!collision.collider || !collision.otherCollider || !collision.rigidbody)
        return;
    if (collision.collider->GetTransform().Position().x >= collision.otherCollider->GetTransform().Position().x)
        return;
    // The velocities as they were just before the impact: after it the two bodies move almost together.
    if (glm::dot(collision.relativeVelocity, collision.relativeVelocity) <= CLINK_SPEED_SQUARED)
        return;
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySE(conflictClips);
}
