#pragma once

#include "cards/Battery/BatteryItemState.h"
#include "cards/Battery/BatteryItemType.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "touch/easer/EaserEase.h"
#include "touch/easer/EaserMove.h"
#include "touch/easer/EaserRotate.h"

#include <glm/vec3.hpp>

#include <memory>
#include <vector>

class BatteryHole;
class BatteryMain;
class BatteryPiece;

// A toy that takes batteries: once its holes and its lid are filled it works for a while in its own way (the car
// drives off, the torch lights, the thermometer blinks and beeps, the clock's hands sweep to the time and tick),
// then leaves.
class BatteryItem : public engine::Behaviour
{
    ENGINE_TYPE(BatteryItem, engine::Behaviour)
public:
    static constexpr int END_FRAMES = 60;
    static constexpr int TICK_FRAMES = 60;
    static constexpr int CLOCK_LEAVE_FRAMES = 120;
    static constexpr float SWEEP_SECONDS = 1.5f;
    static constexpr int BLINK_FRAMES = 15;
    static constexpr int BEEP_COUNT = 100; // counted two a frame: a beep every 50 frames
    static constexpr int LIGHT_FRAMES = 5;
    static constexpr float DEGREES_PER_SECOND = -6.0f;
    static constexpr float DEGREES_PER_MINUTE = -6.0f;
    static constexpr float DEGREES_PER_HOUR = -30.0f;

    BatteryItemType batteryItemType = BatteryItemType::RC;
    engine::Ref<engine::GameObject> batteryHoleBase;
    std::vector<engine::Ref<BatteryHole>> batteryHoles;
    engine::Ref<BatteryHole> batteryHoleCover;
    engine::Ref<BatteryPiece> batteryCover;
    std::shared_ptr<engine::AudioClip> rcSE;
    std::vector<engine::Ref<engine::GameObject>> on_seq;
    int on_seq_index = 0;
    std::shared_ptr<engine::AudioClip> lightSE;
    engine::Ref<engine::GameObject> on;
    bool onFlag = false;
    std::shared_ptr<engine::AudioClip> thermometerAlert;
    std::vector<engine::Ref<engine::GameObject>> clockHand; // second, minute, hour
    std::shared_ptr<engine::AudioClip> clockSE;
    BatteryItemState curState = BatteryItemState::START;
    int updateDur = 0;
    int updateDur2 = 0;
    std::vector<engine::Ref<EaserRotate>> clockEaserRotates;

    void ChangeState(BatteryItemState state);
    void MoveObject(glm::vec3 toPosition, EaserEase ease, float dur);
    void PlayRCSE();

    // The hands' angles about z for the device clock's time: second, minute, hour.
    static glm::vec3 ClockAngles();

protected:
    void Start() override;
    void Update() override;

private:
    EaserMove* Mover();
    bool AllFitted() const;
    void UpdateClock();
    void UpdateThermometer();
    void UpdateLight();
    static void Play(const std::shared_ptr<engine::AudioClip>& clip);

    engine::Ref<BatteryMain> _main;
    engine::Ref<EaserMove> _easerMove;
};
