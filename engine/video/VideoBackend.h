#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

class Texture;

enum class VideoEvent
{
    ReadyToPlay,
    Started,
    FirstFrameReady,
    Paused,
    FinishedPlaying,
    Stalled,
    Unstalled,
    Closing,
    Error
};

enum class VideoError
{
    None,
    UrlRefused,
    LoadFailed,
    DecodeFailed,
    PlayerFailed,
    TimedOut // not ready, or stalled, for longer than the player waits
};

const char* VideoEventName(VideoEvent event);
const char* VideoErrorName(VideoError error);

struct VideoTimeRange
{
    double start = 0.0; // seconds
    double duration = 0.0;
};

struct VideoBackendEvent
{
    VideoEvent event = VideoEvent::Error;
    VideoError error = VideoError::None;
};

// One media player: libmpv in a real run, a scripted fake in a headless one. Main thread only.
class VideoBackend
{
public:
    virtual ~VideoBackend() = default;

    // Opens without playing; ReadyToPlay (or Error) follows through PollEvents.
    virtual void Open(const std::string& url) = 0;
    virtual void Close() = 0;
    virtual void Play() = 0;
    virtual void Pause() = 0;
    virtual void Stop() = 0;
    virtual void Seek(double seconds) = 0;
    virtual void SetVolume(float volume) = 0; // 0 to 1
    virtual void SetMuted(bool muted) = 0;

    virtual bool IsPlaying() const = 0;
    virtual double CurrentTime() const = 0;
    virtual double Duration() const = 0;
    virtual std::vector<VideoTimeRange> BufferedRanges() const = 0;
    virtual bool IsStalled() const = 0;
    virtual bool HasAudio() const = 0;

    // Events since the last call, in order.
    virtual std::vector<VideoBackendEvent> PollEvents() = 0;
    // Draws the newest frame into the texture (resized to the video) when there is one; true when it did.
    virtual bool RenderFrame(Texture& texture) = 0;
    // True when playback follows the wall clock rather than the frames the application steps.
    virtual bool PlaysInRealTime() const { return false; }

    // Only http, https and file URLs, or absolute paths, are ever handed to a player.
    static bool IsPlayableUrl(std::string_view url);
};

} // namespace engine
