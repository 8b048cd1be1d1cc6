#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Event.h"

#include <functional>
#include <memory>

namespace engine
{
class AudioSource;
struct AudioClip;
} // namespace engine

// Talk-back: listens on the default microphone, records an utterance from the moment somebody starts speaking
// until they stop or the longest length passes, plays it back higher and faster, then listens again.
class TalkBacker : public engine::Behaviour
{
    ENGINE_TYPE(TalkBacker, engine::Behaviour)
public:
    enum class TalkBackState
    {
        Wait = 0,
        In = 1,  // listening and recording
        Out = 2, // playing back
        Stop = 3
    };
    using InputStartHandler = std::function<void()>;
    using InputEndHandler = std::function<void()>;
    using OutputStartHandler = std::function<void()>;
    using OutputEndHandler = std::function<void()>;

    static constexpr int CAPTURE_SECONDS = 30;
    static constexpr int CAPTURE_FREQUENCY = 22050;
    static constexpr int thresholdRecordNumFrame = 20; // quiet frames tolerated inside an utterance

    static TalkBacker* Instance() { return instance.Get(); }

    engine::Ref<engine::AudioSource> audioSource;
    engine::Event<> OnInputStart;
    engine::Event<> OnInputEnd;
    engine::Event<> OnOutputStart;
    engine::Event<> OnOutputEnd;
    float BackPitch = 1.6f;
    float DefaultRecordStartThreshold = 0.05f;
    float DefaultRecordStopThreshold = 0.005f;
    float MaxRecordSec = 5.0f;
    float loudness = 0.0f; // mean sample level, no sensitivity factor

    TalkBackState State() const { return _state; }
    float StartPosition() const { return _startPosition; } // seconds into the capture; negative while silent
    float Volume() const;
    void SetVolume(float value);

    // true: stop talking back; false: listen again with a fresh capture, dropping what was recorded or playing.
    void IntrruputState(bool stop);
    void StartRec();
    void StopRec(); // ends the capture, so the microphone is not held while nobody listens
    void StartPlay();
    void StopPlay();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ChangeState(TalkBackState state);
    float SampleLevel() const;
    void Listen();
    void PlayBack();
    void EndUtterance();

    static inline engine::Ref<TalkBacker> instance;

    TalkBackState _state = TalkBackState::Wait;
    float _startPosition = -1.0f;
    float _thresholdRecordStart = 0.05f;
    float _thresholdRecordStop = 0.005f;
    int _counter = 0;
    float _speakLength = 0.0f;
    float _playLength = 0.0f;
    std::shared_ptr<engine::AudioClip> _capture;
};
