#pragma once

#include "core/audio/AudioHandle.h"
#include "engine/assets/Asset.h"
#include "engine/object/Ref.h"
#include "touch/vyx/VyxBehaviour.h"

#include <glm/vec3.hpp>

#include <memory>
#include <optional>

class ActiveObjectSelector;
class AirplaneMain;
class AudioClipPlayerLang;
class SequencialObjectController;

namespace engine
{
class Rigidbody2D;
}

// One aircraft: approaches the centre and bobs there with its engine sound looping, flies off to the left once
// flicked away, shivers down while its tail is held; the paper plane turns into a rocket when tapped quickly enough.
class AirplaneBody : public VyxBehaviour
{
    ENGINE_TYPE(AirplaneBody, VyxBehaviour)
public:
    static constexpr float EXIT_VELOCITY = -20.0f; // x speed of a release that sends the plane away
    static constexpr float EXIT_X = -8.0f;         // a release left of this sends it away whatever its speed
    static constexpr glm::vec3 EXIT_TARGET{-30.0f, 0.0f, 0.0f};
    static constexpr float APPROACH_SPEED = 10.0f; // units a second, less when closer than that
    static constexpr float EXIT_SPEED = 30.0f;
    static constexpr float ARRIVAL_STEP = 0.1f; // a step shorter than this has arrived
    static constexpr float FALL_SPEED = 1.0f;
    static constexpr int VOLTAGE_PER_TAP = 50;
    static constexpr int ROCKET_VOLTAGE = 200; // a tap that lifts the voltage above this makes the rocket
    static constexpr float ROCKET_FREQ = 50.0f;
    static constexpr float ROCKET_CLOUD_FACTOR = 10.0f;
    static constexpr int LOOK_NORMAL = 0;
    static constexpr int LOOK_TOUCHED = 1;
    static constexpr int LOOK_FALLING = 2; // also the rocket's

    engine::Ref<AirplaneMain> main;
    engine::Ref<engine::Rigidbody2D> body;
    float yFreq = 5.0f; // radians a second of the bobbing
    float amp = 5.0f;
    float elapsedTime = 0.0f;
    float yVel = 0.0f;
    float distFromCenter = 0.0f;
    glm::vec3 centerVel{0.0f};
    float centerVelScaler = 0.0f; // this frame's travel, units
    glm::vec3 exitTgtPos{0.0f};
    bool isFalling = false;
    engine::Ref<ActiveObjectSelector> mofliAOS; // 0 normal, 1 touched, 2 falling or rocket; may be absent
    std::shared_ptr<engine::AudioClip> loopSE;
    std::optional<AudioHandle> handle;
    engine::Ref<AudioClipPlayerLang> fallVoice; // may be absent
    bool isPaperPlane = false;
    engine::Ref<SequencialObjectController> paperSOC;
    int rocketVoltage = 0;
    bool isRocket = false;
    std::shared_ptr<engine::AudioClip> rocketSE;

    void SetFallDown(bool b);
    void TouchMofli(bool active);
    void TouchMofliPaperPlane();

    void OnTouchEnd(engine::PointerEventData& eventData) override;

protected:
    void Awake() override;
    void Update() override;

private:
    void KeepEngineSound();
    void StepByState();
    void StepPaperPlane();
    // One step toward `target` at min(distance, speed) units a second; the bobbing is recomputed only when asked.
    void MoveToward(glm::vec3 target, float speed, bool bob);
    void Fall();
    void SelectLook(int look);
};
