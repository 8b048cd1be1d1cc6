/*
 * Declares a touch behaviour that combines four poses, a held effect, a switchable box collider
 * and gravity, and two sound clips. Touch callbacks and the public SetUp, GameOver and GameClear
 * are the ways in from outside. The sequences that outlast one frame are routines, kept private
 * beside the small helpers that change pose, effect, collider and gravity.
 */
#pragma once

#include "core/audio/AudioHandle.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Routine.h"
#include "touch/vyx/VyxBehaviour.h"

#include <glm/vec3.hpp>

#include <memory>

namespace engine
{
class BoxCollider2D;
class Rigidbody2D;
} // namespace engine
class ActiveObjectSelector;
class EaserMove;
class OnaraMainHyper;

// The rocket mascot of the hyper flight: its first touch starts the countdown, the finger steers it, and a miss
// drops it out of the picture before everything is reset.
class OnaraMofliHyper : public VyxBehaviour
{
    ENGINE_TYPE(OnaraMofliHyper, VyxBehaviour)
public:
    static constexpr int POSE_FLY = 0;
    static constexpr int POSE_WAIT = 1;
    static constexpr int POSE_MISS = 2;
    static constexpr int POSE_COUNTDOWN = 3;
    // OnaraSEMixierHyper writes the volume of SE channels 1 and 2 in each of its updates, so a
    // fall sound on channel 9 keeps clear of that blend.
    static constexpr int FALL_CHANNEL = 9;
    static constexpr float FALL_GRAVITY = 23.0f;
    // Spelled exactly like the private routine of that name; keep the two in step when renaming.
    static constexpr const char* GAME_OVER_ROUTINE = "GameOverRoutine";
    static constexpr const char* GAME_CLEAR_ROUTINE = "GameClearRoutine";

    engine::Ref<engine::GameObject> hyperEffect; // shown while the mascot is held
    engine::Ref<ActiveObjectSelector> aos;
    std::shared_ptr<engine::AudioClip> missSE;
    std::shared_ptr<engine::AudioClip> fallSE;
    // A plain handle rather than an optional one, so it names its channel from construction,
    // before any sound has played.
    AudioHandle fallHandle{FALL_CHANNEL, AudioType::SE};
    glm::vec3 defaultPosition{0.0f};
    bool countDownFlag = true;
    bool isCompleted = false;

    void SetUp();
    void GameOver();
    void GameClear();

    void OnTouchBegan(engine::PointerEventData& eventData) override;
    void OnTouchEnd(engine::PointerEventData& eventData) override;

protected:
    void Start() override;
    void Update() override;

private:
    engine::Routine GameOverRoutine();
    engine::Routine FadeFallSound();
    engine::Routine GameClearRoutine();
    void ShowPose(int pose);
    void ShowEffect(bool shown);
    void SetBoxCollider(bool on);
    void SetGravity(float scale);
    OnaraMainHyper* Main();
    engine::Rigidbody2D* Body();
    EaserMove* Mover();

    engine::Ref<OnaraMainHyper> _main;
    engine::Ref<engine::Rigidbody2D> _body;
    engine::Ref<EaserMove> _easerMove;
};
