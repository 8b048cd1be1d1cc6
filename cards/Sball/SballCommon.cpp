/*
 * Gathers helpers without state for both boxes. The mains pass a collision through Owner,
 * HardHitPoint and Spark, while the bodies use LanguageClips, Speak and DragLimit. Without an
 * audio manager the sounds are skipped and the rest still works.
 */
#include "cards/Sball/SballCommon.h"

#include "core/audio/AudioManager.h"
#include "core/localize/LocalizeSystem.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/runtime/Random.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

std::optional<glm::vec2> SballCommon::HardHitPoint(const engine::Collision2D& collision)
{
    // A relative velocity of (3, 4) has length 5 and is still soft. The empty test also protects
    // the front() call below.
    if (collision.contacts.empty() || glm::length(collision.relativeVelocity) <= HARD_HIT_SPEED)
        return std::nullopt;
    return collision.contacts.front().point;
}

void SballCommon::Spark(const std::shared_ptr<engine::GameObject>& collideFX, const Clips& collideSE, glm::vec2 point)
{
    if (collideFX)
        engine::Instantiate(*collideFX).GetTransform().SetPosition(glm::vec3(point, 0.0f));
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySE(collideSE);
}

// Returns a reference to one of the arguments, so it is valid only as long as the caller's list.
const SballCommon::Clips& SballCommon::LanguageClips(const Clips& jp, const Clips& en, const Clips& cn)
{
    switch (LocalizeSystem::CurrentLanguage())
    {
    case LocalizeSystem::Language::Chinese:
        return cn;
    case LocalizeSystem::Language::Japanese:
        return jp;
    default:
        return en;
    }
}

std::shared_ptr<engine::AudioClip> SballCommon::Speak(const Clips& clips)
{
    // Stays null for an empty list, and that null is still handed to PlaySE and returned.
    std::shared_ptr<engine::AudioClip> clip;
    if (!clips.empty())
        clip = clips[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(clips.size())))];
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySE(clip);
    return clip;
}

glm::vec2 SballCommon::DragLimit(const engine::CircleCollider2D* circle)
{
    float r = 0.0f;
    if (circle)
    {
        // The larger axis counts: radius 1 under scale (2, 3) gives 3, so the limit is 6.9 by 3.4.
        // The absolute values keep a mirrored object's radius positive.
        const glm::vec3 scale = circle->GetTransform().LossyScale();
        r = circle->Radius() * std::max(std::abs(scale.x), std::abs(scale.y));
    }
    // A ball too big for the box gets 0, not a negative limit: radius 7 gives 2.9 by 0.
    return {std::max(0.0f, BOX_HALF_WIDTH - r), std::max(0.0f, BOX_HALF_HEIGHT - r)};
}

engine::GameObject& SballCommon::Owner(engine::Collider2D& collider)
{
    engine::Rigidbody2D* body = collider.AttachedRigidbody();
    return body ? body->GetGameObject() : collider.GetGameObject();
}
