#pragma once

#include "core/audio/AudioHandle.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "touch/vyx/VyxBehaviour.h"

#include <memory>
#include <optional>
#include <vector>

class ActiveObjectSelector;
class Bubble;
class MicrophoneInput;

// The Mofli with its bubble wand: held, it blows a bubble that grows at the wand and floats off when let go; held
// too long, the bubble bursts in its face. Blowing into the microphone stirs the floating bubbles.
class BubbleMain : public VyxBehaviour
{
    ENGINE_TYPE(BubbleMain, VyxBehaviour)
public:
    // The Mofli's pose, also the index of its look.
    enum class State
    {
        Normal = 0,
        Blow = 1,
        BlowHeaby = 2,
        Surprise = 3,
    };

    static constexpr float defaultScale = 0.1f;    // of a new bubble
    static constexpr float BLOW_TIME = 1.0f;       // seconds of Blow before the strain
    static constexpr float BLOW_HEABY_TIME = 0.6f; // seconds of straining before the burst
    static constexpr float SURPRISE_TIME = 1.0f;
    static constexpr float GROWTH = 0.015f;    // scale added each frame while blowing
    static constexpr float TIP_OFFSET = 1.25f; // the blown bubble's centre, up and left, per unit of scale
    static constexpr float LIFETIME = 5.0f;    // seconds from release to removal
    static constexpr int BLOW_FRAMES = 3;      // frames in a row beyond which a breath starts or ends
    static constexpr float VOLUME_RATE = 0.3f; // of the loudness, for the wind

    State currentState = State::Normal;
    engine::Ref<ActiveObjectSelector> activeObjectSelector;
    std::shared_ptr<engine::GameObject> bubblePrefab;
    engine::Ref<engine::GameObject> bubbleRoot;
    engine::Ref<MicrophoneInput> microphoneInput;
    std::vector<engine::Ref<Bubble>> bubbleList; // released bubbles, in release order
    std::vector<engine::Ref<Bubble>> removeList;
    std::shared_ptr<engine::AudioClip> makeBubbleClip;
    std::shared_ptr<engine::AudioClip> blowClip;
    std::optional<AudioHandle> makeBubbleHandle;
    std::optional<AudioHandle> blowHandle;
    bool isBlowing = false;
    int blowingCounter = 0; // frames in a row
    float volumeThreshold = 0.1f;
    float elapsed = 0.0f; // seconds in the current pose
    engine::Ref<engine::GameObject> bubbleObj;
    float bubbleScale = 0.0f;
    engine::Ref<Bubble> crashed;
    int indexCounter = 0;

    void ChangeState(State state);

    void OnTouchBegan(engine::PointerEventData& eventData) override;
    void OnTouchEnd(engine::PointerEventData& eventData) override;

protected:
    void Start() override;
    void Update() override;

private:
    void UpdatePose();
    void Grow();
    void DetectBlowing(float loudness);
    void MoveBubbles(float loudness);
};

ENGINE_ENUM_NAMES(BubbleMain::State, {BubbleMain::State::Normal, "Normal"}, {BubbleMain::State::Blow, "Blow"},
                  {BubbleMain::State::BlowHeaby, "BlowHeaby"}, {BubbleMain::State::Surprise, "Surprise"})
