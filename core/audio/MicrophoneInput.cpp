/*
 * Records the microphone into a looping clip and turns the newest samples into a loudness figure
 * each frame. StartCapture runs once, from Start if permission is already there, otherwise from
 * the first Update that finds it. It hands the clip to a muted audio source, which
 * WaitForFirstSamples sets playing once samples arrive. Update measures the clip itself, so the
 * meter does not depend on that source.
 */
#include "core/audio/MicrophoneInput.h"

#include "engine/assets/AudioClip.h"
#include "engine/audio/AudioClipData.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Microphone.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"

#include <array>
#include <cmath>

ENGINE_DEFINE_TYPE(MicrophoneInput)

void MicrophoneInput::Describe(engine::TypeBuilder<MicrophoneInput>& type)
{
    type.Field("sensitivity", &MicrophoneInput::sensitivity)
        .Field("loudness", &MicrophoneInput::loudness)
        .Field("firstSampleTimeout", &MicrophoneInput::firstSampleTimeout);
}

namespace
{
constexpr int SAMPLE_COUNT = 256;
}

float MicrophoneInput::SampleLevel(const engine::AudioClip& clip, int position)
{
    std::array<float, SAMPLE_COUNT> samples{};
    if (!engine::AudioClipData::GetData(clip, samples, position - SAMPLE_COUNT))
        return 0.0f;
    float sum = 0.0f;
    for (const float sample : samples)
        sum += std::fabs(sample);
    // Absolute values keep the two halves of a wave from cancelling: 128 samples of 0.5 and 128 of
    // -0.5 sum to 128 and give 0.5.
    return sum * (1.0f / SAMPLE_COUNT);
}

void MicrophoneInput::Start()
{
    if (engine::Microphone::HasPermission())
        StartCapture();
}

void MicrophoneInput::StartCapture()
{
    // Set before the attempt, so a failed start is not repeated by every Update.
    _captureTried = true;
    audioSource.Reset(GetComponent<engine::AudioSource>());
    _capture = engine::Microphone::Start(true, CAPTURE_SECONDS, CAPTURE_FREQUENCY);
    if (!_capture)
    {
        engine::Log::Warning("MicrophoneInput: the microphone could not be started");
        return;
    }
    if (engine::AudioSource* source = audioSource.Get())
    {
        source->clip = _capture;
        source->loop = true;
        source->mute = true;
    }
    StartRoutine(WaitForFirstSamples());
}

engine::Routine MicrophoneInput::WaitForFirstSamples()
{
    // A missing or silent device never delivers: give up after the timeout rather than wait for ever.
    float waited = 0.0f;
    while (engine::Microphone::GetPosition() <= 0)
    {
        if (waited >= firstSampleTimeout)
        {
            engine::Log::Warning("MicrophoneInput: no samples arrived from the microphone");
            co_return;
        }
        co_await engine::NextFrame{};
        waited += engine::Time::deltaTime();
    }
    if (engine::AudioSource* source = audioSource.Get())
        source->Play();
}

void MicrophoneInput::Update()
{
    if (!engine::Microphone::HasPermission())
        return;
    // The permission may be granted only after the meter was created.
    if (!_captureTried)
        StartCapture();
    if (!_capture)
        return;
    // A mean level of 0.02 at the default sensitivity of 100 reads as 2.
    loudness = SampleLevel(*_capture, engine::Microphone::GetPosition()) * sensitivity;
}
