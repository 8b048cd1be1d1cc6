#pragma once

#include "engine/audio/CaptureDevice.h"

#include <memory>
#include <vector>

namespace engine
{

class SdlAudioDevice;

// The default recording device of the platform.
class SdlCaptureDevice final : public CaptureDevice
{
public:
    SdlCaptureDevice();
    ~SdlCaptureDevice() override;
    SdlCaptureDevice(const SdlCaptureDevice&) = delete;
    SdlCaptureDevice& operator=(const SdlCaptureDevice&) = delete;

    bool Open(int sampleRate) override;
    void Close() override;
    void Read(std::vector<float>& out) override;

private:
    std::unique_ptr<SdlAudioDevice> _device; // only while open
};

} // namespace engine
