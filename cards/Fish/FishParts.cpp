/*
 * Moves one physics piece of the fish: pushed outwards, parked far away or put back. Start records
 * the home position that Reset restores, and without a body all three actions do nothing.
 */
#include "cards/Fish/FishParts.h"

#include "core/base/Vector2Extension.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Random.h"

#include <glm/geometric.hpp>

ENGINE_DEFINE_TYPE(FishParts)

void FishParts::Describe(engine::TypeBuilder<FishParts>&) {}

void FishParts::Start()
{
    body = GetRigidbody2D();
    if (body)
        defPos = body->Position();
}

void FishParts::Reset()
{
    if (engine::Rigidbody2D* rigid = body.Get())
    {
        // Body and transform are both written so that they agree at once; the body has no depth,
        // so z is kept from the transform.
        rigid->SetPosition(defPos);
        rigid->SetVelocity(glm::vec2(0.0f));
        GetTransform().SetPosition(glm::vec3(defPos, GetTransform().Position().z));
    }
}

void FishParts::Force()
{
    engine::Rigidbody2D* rigid = body.Get();
    if (!rigid)
        return;
    const glm::vec3 local = GetTransform().LocalPosition();
    const float length = glm::length(local);
    // The offset from the parent gives the direction: (3, 4, 0) has length 5 and becomes (0.6,
    // 0.8). A piece at the parent's origin gets a zero vector, and so no push.
    const glm::vec2 out = length > 0.00001f ? glm::vec2(local) / length : glm::vec2(0.0f);
    const glm::vec2 direction = Vector2Extension::V2Rotate(out, engine::Random::Range(-SPREAD_DEGREES, SPREAD_DEGREES));
    const float magnitude = engine::Random::Range(MIN_FORCE, MAX_FORCE);
    // Multiplying by the mass makes light and heavy pieces accelerate alike.
    rigid->AddForce(direction * magnitude * rigid->Mass());
}

void FishParts::Hide()
{
    if (engine::Rigidbody2D* rigid = body.Get())
    {
        rigid->SetPosition(HIDDEN_POSITION);
        GetTransform().SetPosition(glm::vec3(HIDDEN_POSITION, GetTransform().Position().z));
    }
}
