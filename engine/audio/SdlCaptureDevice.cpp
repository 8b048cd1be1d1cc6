/*
 * Records mono samples through SDL's audio queue. Open keeps a new SdlAudioDevice only when it
 * succeeds and logs the reason otherwise; Read then drains whatever the queue holds, and appends
 * nothing while closed.
 */
#include "engine/audio/SdlCaptureDevice.h"

#include "SdlAudioDevice.h"

#include "engine/runtime/Log.h"

#include <SDL.h>

#include <string>

namespace engine
{

// Defined here, where SdlAudioDevice is a complete type, as the unique_ptr member needs for
// destroying it.
SdlCaptureDevice::SdlCaptureDevice() = default;

SdlCaptureDevice::~SdlCaptureDevice()
{
    Close();
}

bool SdlCaptureDevice::Open(int sampleRate)
{
    Close();
    auto device = std::make_unique<SdlAudioDevice>();
    std::string reason;
    switch (device->Open(sampleRate, 1, true, reason))
    {
    case SdlAudioDevice::Outcome::Open:
        _device = std::move(device);
        return true;
    case SdlAudioDevice::Outcome::NoSubsystem:
        Log::RuntimeWarning("microphone: no audio subsystem: " + reason);
        return false;
    case SdlAudioDevice::Outcome::NoRealDriver:
        Log::RuntimeWarning("microphone: no recording device with the " + reason + " audio driver");
        return false;
    case SdlAudioDevice::Outcome::NoDevice:
        Log::RuntimeWarning("microphone: no recording device: " + reason);
        return false;
    }
    return false;
}

void SdlCaptureDevice::Close()
{
    _device.reset();
}

void SdlCaptureDevice::Read(std::vector<float>& out)
{
    if (!_device)
        return;
    const Uint32 bytes = SDL_GetQueuedAudioSize(_device->Id());
    const std::size_t count = bytes / sizeof(float);
    if (count == 0)
        return;
    // Grows the vector by the size reported, then trims it to what was actually dequeued; samples
    // already in it stay in front.
    const std::size_t start = out.size();
    out.resize(start + count);
    const Uint32 got = SDL_DequeueAudio(_device->Id(), out.data() + start, static_cast<Uint32>(count * sizeof(float)));
    out.resize(start + got / sizeof(float));
}

} // namespace engine
