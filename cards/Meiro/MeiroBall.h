#pragma once

#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/physics2d/CollisionHandler2D.h"
#include "engine/runtime/Routine.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <memory>

class MeiroMain;

namespace engine
{
class Rigidbody2D;
class Transform;
} // namespace engine

// The maze's ball: the device's tilt turns the world's gravity, walls click when hit hard, holes and the goal
// swallow it.
class MeiroBall : public engine::Behaviour, public engine::CollisionHandler2D
{
    ENGINE_TYPE(MeiroBall, engine::Behaviour)
public:
    static constexpr float GRAVITY_STRENGTH = 6.5f;           // units per second squared, whatever the tilt
    static constexpr float FLAT_THRESHOLD = 1e-5f;            // a tilt at most this long counts as lying flat
    static constexpr float COLLIDE_SPEED = 1.0f;              // relative speed above which a wall clicks
    static constexpr float APPEAR_WAIT = 1.0f;                // seconds hidden before growing, and still after
    static constexpr float GROW_RATE = 10.0f;                 // per second, of the distance to full size
    static constexpr float GROW_SNAP = 0.8f;                  // scale from which the ball is set to full size
    static constexpr float SHRINK_RATE = 3.0f;                // per second, of the distance to the hole
    static constexpr float SHRINK_SNAP = 0.1f;                // scale below which the ball is gone
    static constexpr glm::vec2 RESTING_GRAVITY{0.0f, -9.81f}; // what the cards after this one expect
    static constexpr const char* WALL_TAG = "MeiroWall";
    static constexpr const char* HOLE_TAG = "MeiroHole";
    static constexpr const char* GOAL_TAG = "MeiroGoal";

    std::shared_ptr<engine::AudioClip> CollideSE;
    std::shared_ptr<engine::AudioClip> MissSE;
    std::shared_ptr<engine::AudioClip> StartSE;
    glm::vec2 accdir{0.0f};
    engine::Ref<engine::Rigidbody2D> rigid;
    glm::vec3 defScale{1.0f};

    MeiroMain* main();
    // True from the start of a swallow until the next setting at the start has ended.
    bool IsSwallowing() const { return _swallowing; }

    // The gravity a tilt gives: its x and y turned to the fixed strength, none for a flat device.
    static glm::vec2 GravityFor(glm::vec3 acceleration);

    engine::Routine BackToStartPos();
    engine::Routine IntoTheHole(engine::Ref<engine::Transform> hole);
    engine::Routine IntoTheMissHole(engine::Ref<engine::Transform> hole);
    engine::Routine IntoTheClearHole(engine::Ref<engine::Transform> hole);

    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void PlaySE(const std::shared_ptr<engine::AudioClip>& clip) const;

    engine::Ref<MeiroMain> _main;
    bool _swallowing = false;
};
