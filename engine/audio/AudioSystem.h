#pragma once

#include "engine/audio/AudioOutput.h"
#include "engine/runtime/FrameSystem.h"

#include <vector>

namespace engine
{

class Application;
class AudioMixer;

struct AudioSettings
{
    int sampleRate = 48000;
    bool useDevice = true; // ignored by a headless application, which never opens one
};

// Runs the shared mixer in step with the frame clock: after each frame it renders that frame's length of
// sound and hands it to the playback device, or keeps it for inspection when there is none. Captured
// samples are taken in before each frame. Lives as long as the application it joined.
class AudioSystem final : public FrameSystem
{
public:
    static constexpr float MIN_QUEUED_SECONDS = 0.05f; // below this the device is topped up early
    static constexpr float MAX_QUEUED_SECONDS = 0.25f; // above this a block is dropped to catch up

    explicit AudioSystem(Application& app, AudioSettings settings = {});
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    void BeforeFrame() override;
    void AfterFrame() override;

    bool HasDevice() const { return _output.IsOpen(); }
    AudioMixer& Mixer() const;

private:
    Application& _app;
    AudioOutput _output;
    std::vector<float> _block;
    double _pendingFrames = 0.0; // fractions of a frame carried to the next render
};

} // namespace engine
