/*
 * Drives the shared mixer from the application's frame callbacks. The constructor sets the mixer's
 * rate before opening the output at that rate, then registers for the callbacks. AfterFrame
 * converts elapsed time into a block length, renders it and queues it when a device is open.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/Microphone.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Time.h"

#include <cmath>

namespace engine
{

AudioSystem::AudioSystem(Application& app, AudioSettings settings) : _app(app)
{
    AudioMixer::Shared().SetSampleRate(settings.sampleRate);
    if (settings.useDevice && !app.Settings().headless)
        _output.Open(AudioMixer::Shared().SampleRate());
    _app.AddSystem(*this);
}

AudioSystem::~AudioSystem()
{
    _app.RemoveSystem(*this);
}

AudioMixer& AudioSystem::Mixer() const
{
    return AudioMixer::Shared();
}

void AudioSystem::BeforeFrame()
{
    Microphone::Poll();
}

void AudioSystem::AfterFrame()
{
    AudioMixer& mixer = AudioMixer::Shared();
    const int rate = mixer.SampleRate();
    // Sound follows real time, not the game's time scale.
    _pendingFrames += static_cast<double>(Time::unscaledDeltaTime()) * rate;
    // At 48000 Hz a frame of 1/144 s adds 333.33: 333 are rendered and the rest carries over, so
    // rounding does not accumulate.
    auto frames = static_cast<int>(std::floor(_pendingFrames));
    _pendingFrames -= frames;
    bool drop = false;
    if (_output.IsOpen())
    {
        const int queued = _output.QueuedFrames();
        const int low = static_cast<int>(MIN_QUEUED_SECONDS * rate);
        // At 48000 Hz the low mark is 2400: with 1000 queued and 800 due, 1400 are rendered.
        if (queued + frames < low)
            frames = low - queued; // a stall starved the device: fill the gap rather than click
        drop = queued > static_cast<int>(MAX_QUEUED_SECONDS * rate);
    }
    if (frames <= 0)
        return;
    _block.resize(static_cast<std::size_t>(frames) * AudioMixer::CHANNELS);
    mixer.Render(_block);
    // A dropped block has still been rendered, so voices keep their pace while the queue drains.
    if (_output.IsOpen() && !drop)
        _output.Queue(_block);
}

} // namespace engine
