/*
 * Passes rendered stereo blocks to an SDL playback queue and reports how much is still waiting.
 * The device is owned here and exists only after a successful Open; without one, Queue does
 * nothing and QueuedFrames returns 0, so callers can run the same path with or without sound.
 */
#include "engine/audio/AudioOutput.h"

#include "SdlAudioDevice.h"

#include "engine/audio/AudioMixer.h"
#include "engine/runtime/Log.h"

#include <SDL.h>

#include <string>

namespace engine
{

AudioOutput::AudioOutput() = default;

AudioOutput::~AudioOutput()
{
    Close();
}

bool AudioOutput::Open(int sampleRate)
{
    // The old device is released first, so a failed reopen leaves none.
    Close();
    auto device = std::make_unique<SdlAudioDevice>();
    std::string reason;
    switch (device->Open(sampleRate, AudioMixer::CHANNELS, false, reason))
    {
    case SdlAudioDevice::Outcome::Open:
        _device = std::move(device);
        return true;
    case SdlAudioDevice::Outcome::NoSubsystem:
        Log::Info("audio: no audio subsystem, rendering without a device: " + reason);
        return false;
    case SdlAudioDevice::Outcome::NoRealDriver:
        return false;
    case SdlAudioDevice::Outcome::NoDevice:
        Log::Info("audio: no playback device, rendering without one: " + reason);
        return false;
    }
    return false;
}

void AudioOutput::Close()
{
    _device.reset();
}

void AudioOutput::Queue(std::span<const float> stereo)
{
    if (!_device || stereo.empty())
        return;
    if (SDL_QueueAudio(_device->Id(), stereo.data(), static_cast<Uint32>(stereo.size_bytes())) != 0)
        Log::RuntimeWarning(std::string("audio: the device refused samples: ") + SDL_GetError());
}

int AudioOutput::QueuedFrames() const
{
    if (!_device)
        return 0;
    // SDL counts bytes; a stereo float frame takes 8, so 4096 bytes are 512 frames.
    return static_cast<int>(SDL_GetQueuedAudioSize(_device->Id()) / (sizeof(float) * AudioMixer::CHANNELS));
}

} // namespace engine
