#pragma once

#include "engine/assets/Texture.h"
#include "engine/object/Behaviour.h"
#include "engine/runtime/Event.h"
#include "engine/video/VideoBackend.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

// A video player on an object: opens a URL or a path without playing it, reports its events on the main thread
// during the object's per-frame turn, and keeps the newest frame in a texture for a view to draw.
class VideoPlayer : public Behaviour
{
    ENGINE_TYPE(VideoPlayer, Behaviour)
public:
    using BackendFactory = std::function<std::unique_ptr<VideoBackend>()>;
    // Which player new components get; null: a FakeVideoBackend in a headless run, libmpv otherwise.
    static void SetBackendFactory(BackendFactory factory);
    // The factory's backend when one is set; else a stand-in in a headless run, unless `realWhenHeadless`, which
    // gives a real player without sound (a package file plays the same with or without a window).
    static std::unique_ptr<VideoBackend> MakeBackend(bool realWhenHeadless = false);

    // False, with an Error event (UrlRefused) at the next frame, for anything but http, https, file URLs and
    // absolute paths.
    bool OpenMedia(std::string_view mediaUrl, bool playWhenReady = false);
    void CloseMedia();
    void Play();
    void Pause();
    void Stop();
    void Seek(double seconds);
    void SetVolume(float value); // 0 to 1
    float Volume() const { return volume; }
    void SetMuted(bool value);
    bool Muted() const { return muted; }

    bool HasMedia() const { return _opened; }
    bool IsReady() const { return _ready; }
    bool HasControl() const { return _ready; } // the media is loaded and answers play, pause and seek
    bool IsPlaying() const;
    bool IsFinished() const { return _finished; }
    double CurrentTime() const;
    double Duration() const;
    VideoTimeRange TimelineRange() const { return {0.0, Duration()}; }
    std::vector<VideoTimeRange> BufferedRanges() const;
    bool IsStalled() const;
    bool HasAudio() const;
    VideoError LastError() const { return _lastError; }

    // The player's clock text of a time: "m:ss", or "h:mm:ss" from an hour on; negative and unknown times read 0.
    static std::string ClockText(double seconds);

    const Texture& VideoTexture() const { return *_texture; }
    // The same texture for views that draw it; it lives as long as the player holds it or a view does.
    std::shared_ptr<Texture> SharedVideoTexture() const { return _texture; }
    VideoBackend* Backend() const { return _backend.get(); } // tests script the fake through it

    // (player, event, error code; None except for Error)
    Event<VideoPlayer&, VideoEvent, VideoError> events;

    std::string url;       // opened when the object starts, when set
    bool autoPlay = false; // play as soon as it is ready
    float volume = 1.0f;
    bool muted = false;
    // Seconds of real time a media may take from opening until it is ready, and may stay stalled while it plays;
    // past either the media is closed with an Error (TimedOut). 0: wait for ever.
    float connectTimeout = 6.0f;
    float stallTimeout = 6.0f;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    VideoBackend& EnsureBackend();
    void Dispatch(VideoEvent event, VideoError error);
    void WatchTimeouts();
    void GiveUp(const std::string& why);

    std::unique_ptr<VideoBackend> _backend;
    std::shared_ptr<Texture> _texture = std::make_shared<Texture>();
    bool _opened = false;
    bool _ready = false;
    bool _finished = false;
    bool _playWhenReady = false;
    bool _firstFrame = false;
    float _waitedForReady = 0.0f; // seconds
    float _stalledFor = 0.0f;     // seconds
    VideoError _lastError = VideoError::None;
    std::vector<VideoBackendEvent> _queued; // refusals, reported at the next frame like every other event
};

} // namespace engine
