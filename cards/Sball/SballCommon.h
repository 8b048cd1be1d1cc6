#pragma once

#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"

#include <glm/vec2.hpp>

#include <memory>
#include <optional>
#include <vector>

namespace engine
{
class CircleCollider2D;
class Collider2D;
class GameObject;
struct Collision2D;
} // namespace engine

// What the plain and the hyper box share: the hard-hit rule, the spark, the mascot's voice and the drag box.
class SballCommon
{
public:
    using Clips = std::vector<std::shared_ptr<engine::AudioClip>>;

    static constexpr float HARD_HIT_SPEED = 5.0f; // world units per second, relative, strictly above
    // Half the box that a dragged body's pull point stays in, around the drag's home.
    static constexpr float BOX_HALF_WIDTH = 9.9f;
    static constexpr float BOX_HALF_HEIGHT = 6.4f;

    // The first contact point of a report hard enough to spark; none for a soft one or one without contacts.
    static std::optional<glm::vec2> HardHitPoint(const engine::Collision2D& collision);
    // A copy of the spark template at the point, and one bounce clip drawn from the list.
    static void Spark(const std::shared_ptr<engine::GameObject>& collideFX, const Clips& collideSE, glm::vec2 point);
    // The current language's list (Chinese, Japanese, else English).
    static const Clips& LanguageClips(const Clips& jp, const Clips& en, const Clips& cn);
    // One clip drawn uniformly, none from an empty list; the audio manager plays it (and names a missing one).
    static std::shared_ptr<engine::AudioClip> Speak(const Clips& clips);
    // The drag box less the circle's world radius, so the whole ball stays inside; the plain box without one.
    static glm::vec2 DragLimit(const engine::CircleCollider2D* circle);
    // The object a collider reports for: its own, or its body's when the collider sits below it.
    static engine::GameObject& Owner(engine::Collider2D& collider);
};
