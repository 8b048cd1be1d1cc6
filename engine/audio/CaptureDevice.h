#pragma once

#include <vector>

namespace engine
{

// Where the microphone's samples come from: the platform's capture device, or a fake one in tests.
class CaptureDevice
{
public:
    virtual ~CaptureDevice() = default;
    // Mono float samples at `sampleRate`; false when the device cannot record.
    virtual bool Open(int sampleRate) = 0;
    virtual void Close() = 0;
    // Appends what has arrived since the last call (called once a frame).
    virtual void Read(std::vector<float>& out) = 0;
};

} // namespace engine
