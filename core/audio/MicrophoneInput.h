#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Routine.h"

#include <memory>

namespace engine
{
class AudioSource;
struct AudioClip;
} // namespace engine

// A loudness meter on the default microphone that blowing and shouting cards read each frame.
class MicrophoneInput : public engine::Behaviour
{
    ENGINE_TYPE(MicrophoneInput, engine::Behaviour)
public:
    static constexpr int CAPTURE_SECONDS = 10;
    static constexpr int CAPTURE_FREQUENCY = 22050;

    float sensitivity = 100.0f;
    float loudness = 0.0f;
    engine::Ref<engine::AudioSource> audioSource;
    float firstSampleTimeout = 3.0f; // seconds to wait for the capture's first samples before giving up

    // Mean absolute value of the 256 samples before the capture position, wrapping around the looping clip.
    static float SampleLevel(const engine::AudioClip& clip, int position);

protected:
    void Start() override;
    void Update() override;

private:
    void StartCapture();
    engine::Routine WaitForFirstSamples();

    std::shared_ptr<engine::AudioClip> _capture;
    bool _captureTried = false;
};
