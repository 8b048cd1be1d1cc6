#pragma once

#include "engine/audio/CaptureDevice.h"

#include <cstdint>

namespace engine
{

// The default recording device of the platform; owns the device handle and its share of the audio subsystem.
class SdlCaptureDevice final : public CaptureDevice
{
public:
    SdlCaptureDevice() = default;
    ~SdlCaptureDevice() override;
    SdlCaptureDevice(const SdlCaptureDevice&) = delete;
    SdlCaptureDevice& operator=(const SdlCaptureDevice&) = delete;

    bool Open(int sampleRate) override;
    void Close() override;
    void Read(std::vector<float>& out) override;

private:
    std::uint32_t _device = 0;
    bool _subsystem = false;
};

} // namespace engine
