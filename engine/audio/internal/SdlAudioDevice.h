#pragma once

#include <cstdint>
#include <string>

namespace engine
{

// The platform's default audio device, playing or recording float samples; owns the device handle and its
// share of the audio subsystem.
class SdlAudioDevice
{
public:
    enum class Outcome
    {
        Open,
        NoSubsystem,
        NoRealDriver, // the dummy or disk driver, or none: nothing would be heard or recorded
        NoDevice
    };

    SdlAudioDevice() = default;
    ~SdlAudioDevice();
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // Opens and starts the device. On failure `reason` holds SDL's error, or for NoRealDriver the driver's
    // name ("no" when there is none), and nothing is held.
    Outcome Open(int sampleRate, int channels, bool capture, std::string& reason);
    void Close();
    std::uint32_t Id() const { return _device; }

private:
    std::uint32_t _device = 0;
    bool _subsystem = false;
};

} // namespace engine
