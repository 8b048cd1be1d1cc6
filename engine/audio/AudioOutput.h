#pragma once

#include <cstdint>
#include <span>

namespace engine
{

// The platform's playback device, fed interleaved float stereo from the main thread. Owns the device handle
// and its share of the audio subsystem.
class AudioOutput
{
public:
    AudioOutput() = default;
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    // False, quietly, when there is no real device (none present, or the dummy driver).
    bool Open(int sampleRate);
    void Close();
    bool IsOpen() const { return _device != 0; }

    void Queue(std::span<const float> stereo);
    int QueuedFrames() const;

private:
    std::uint32_t _device = 0;
    bool _subsystem = false;
};

} // namespace engine
