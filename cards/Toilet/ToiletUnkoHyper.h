#pragma once

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "touch/vyx/VyxBehaviour.h"

#include <glm/vec2.hpp>

namespace engine
{
class CircleCollider2D;
}

class ToiletMainHyper;
class VyxScaleSnap;

// One hyper dropping: it passes through everything for its first frames, vanishes a second after it leaves the
// view, and once flushed it is pulled four times as hard into the drain.
class ToiletUnkoHyper : public VyxBehaviour
{
    ENGINE_TYPE(ToiletUnkoHyper, VyxBehaviour)
public:
    static constexpr int GHOST_FRAMES = 9;         // the collider comes on in the frame after these
    static constexpr float UNSEEN_LIFETIME = 1.0f; // seconds
    static constexpr float PULL_FORCE_SCALE = 4.0f;
    static constexpr float PULL_TORQUE_RANGE = 10.0f;
    static constexpr float PULL_ANGLE_STEP = 1.5f; // degrees a physics step

    engine::Ref<ToiletMainHyper> main;
    engine::Ref<engine::GameObject> leafSprite; // the look a new dropping shows
    engine::Ref<engine::GameObject> unkoSprite;
    engine::Ref<engine::CircleCollider2D> collider; // none: the object's own circle collider
    glm::vec2 vacuumAngleRange{0.0f};               // min, max; degrees
    glm::vec2 vacuumStrengthRange{0.0f};            // min, max
    bool isFlushing = false;
    bool isGoal = false;
    glm::vec2 flushPos{0.0f};
    float vacuumAngle = 0.0f; // degrees
    float vacuumStrength = 0.0f;
    float curStrength = 0.0f;
    int elpseTime = 0; // frames lived while the collider is off
    bool flag = true;  // the collider is still off

    void Flush(glm::vec2 pos);
    void DestroyUnko();
    void OnBecameInvisible();

protected:
    void Start() override;
    void FixedUpdate() override;
    void Update() override;

private:
    engine::Ref<VyxScaleSnap> _scaleSnap;
    engine::Ref<engine::Rigidbody2D> _body;
    bool _destroying = false;
};
