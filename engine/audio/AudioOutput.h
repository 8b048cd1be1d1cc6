#pragma once

#include <memory>
#include <span>

namespace engine
{

class SdlAudioDevice;

// The platform's playback device, fed interleaved float stereo from the main thread.
class AudioOutput
{
public:
    AudioOutput();
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    // False, quietly, when there is no real device (none present, or the dummy driver).
    bool Open(int sampleRate);
    void Close();
    bool IsOpen() const { return _device != nullptr; }

    void Queue(std::span<const float> stereo);
    int QueuedFrames() const;

private:
    std::unique_ptr<SdlAudioDevice> _device; // only while open
};

} // namespace engine
