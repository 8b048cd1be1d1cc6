/*
 * Plays one media at a time through a backend and turns what the backend reports into state flags
 * and events. OpenMedia resets the flags and hands the URL over; Update then collects backend
 * events, updates the flags, notifies listeners, draws the newest frame into the shared texture
 * and checks the timeouts. The backend is created on first need, so the getters test for it and
 * fall back to zero, false or empty. Most control calls depend on _opened, while seeking, duration
 * and audio wait for _ready.
 */
#include "engine/video/VideoPlayer.h"

#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"
#include "engine/video/FakeVideoBackend.h"
#include "engine/video/MpvVideoBackend.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace engine
{

ENGINE_DEFINE_TYPE(VideoPlayer)

void VideoPlayer::Describe(TypeBuilder<VideoPlayer>& type)
{
    type.Field("url", &VideoPlayer::url)
        .Field("autoPlay", &VideoPlayer::autoPlay)
        .Field("volume", &VideoPlayer::volume)
        .Field("muted", &VideoPlayer::muted)
        .Field("connectTimeout", &VideoPlayer::connectTimeout)
        .Field("stallTimeout", &VideoPlayer::stallTimeout);
}

namespace
{
VideoPlayer::BackendFactory& Factory()
{
    // Built on the first call, so a factory can be set during static initialisation, whatever the
    // order of the source files.
    static VideoPlayer::BackendFactory factory;
    return factory;
}
} // namespace

void VideoPlayer::SetBackendFactory(BackendFactory factory)
{
    Factory() = std::move(factory);
}

std::unique_ptr<VideoBackend> VideoPlayer::MakeBackend(bool realWhenHeadless)
{
    if (Factory())
        return Factory()();
    // A missing application counts as headless, so code that runs without one gets the fake by
    // default.
    const Application* app = Application::CurrentOrNull();
    const bool headless = !app || app->Settings().headless;
    if (headless && !realWhenHeadless)
        return std::make_unique<FakeVideoBackend>();
    return std::make_unique<MpvVideoBackend>(MpvVideoBackend::Options{.audio = !headless});
}

VideoBackend& VideoPlayer::EnsureBackend()
{
    if (!_backend)
    {
        _backend = MakeBackend();
        // Volume and mute may have been set while there was no backend; the setters then just
        // store them, and they reach the new backend here.
        _backend->SetVolume(volume);
        _backend->SetMuted(muted);
    }
    return *_backend;
}

bool VideoPlayer::OpenMedia(std::string_view mediaUrl, bool playWhenReady)
{
    // The state of the previous media is cleared before the URL is checked, so a refused URL also
    // leaves the player not ready, with both timers at zero.
    _ready = false;
    _finished = false;
    _firstFrame = false;
    _lastError = VideoError::None;
    _waitedForReady = 0.0f;
    _stalledFor = 0.0f;
    if (!VideoBackend::IsPlayableUrl(mediaUrl))
    {
        Log::RuntimeWarning("video: refused to open \"" + std::string(mediaUrl) +
                            "\": only http, https and file URLs and absolute paths are played");
        _opened = false;
        // Queued rather than dispatched, so listeners hear of the refusal from Update and not in
        // the middle of the caller's OpenMedia.
        _queued.push_back({VideoEvent::Error, VideoError::UrlRefused});
        return false;
    }
    _playWhenReady = playWhenReady;
    _opened = true;
    EnsureBackend().Open(std::string(mediaUrl));
    return true;
}

void VideoPlayer::CloseMedia()
{
    if (!_opened)
        return;
    // The flags drop before Closing goes out, so a listener that asks HasMedia or IsReady already
    // gets false. A second call returns above and sends nothing.
    _opened = false;
    _ready = false;
    EnsureBackend().Close();
    Dispatch(VideoEvent::Closing, VideoError::None);
}

void VideoPlayer::Play()
{
    if (!_opened)
        return;
    if (!_ready)
    {
        // The wish to play is kept until Update sees ReadyToPlay; Pause or Stop before then
        // withdraws it.
        _playWhenReady = true;
        return;
    }
    _finished = false;
    EnsureBackend().Play();
}

void VideoPlayer::Pause()
{
    _playWhenReady = false;
    if (_opened)
        EnsureBackend().Pause();
}

void VideoPlayer::Stop()
{
    _playWhenReady = false;
    if (_opened)
        EnsureBackend().Stop();
}

void VideoPlayer::Seek(double seconds)
{
    // A seek before the media is ready is dropped, not remembered. Negative times become 0; there
    // is no upper limit here.
    if (_ready)
        EnsureBackend().Seek(std::max(0.0, seconds));
}

void VideoPlayer::SetVolume(float value)
{
    volume = std::clamp(value, 0.0f, 1.0f);
    if (_backend)
        _backend->SetVolume(volume);
}

void VideoPlayer::SetMuted(bool value)
{
    muted = value;
    if (_backend)
        _backend->SetMuted(muted);
}

bool VideoPlayer::IsPlaying() const
{
    return _backend && _opened && _backend->IsPlaying();
}

double VideoPlayer::CurrentTime() const
{
    return _backend && _opened ? _backend->CurrentTime() : 0.0;
}

double VideoPlayer::Duration() const
{
    return _backend && _ready ? _backend->Duration() : 0.0;
}

std::vector<VideoTimeRange> VideoPlayer::BufferedRanges() const
{
    return _backend && _opened ? _backend->BufferedRanges() : std::vector<VideoTimeRange>{};
}

bool VideoPlayer::IsStalled() const
{
    return _backend && _opened && _backend->IsStalled();
}

bool VideoPlayer::HasAudio() const
{
    return _backend && _ready && _backend->HasAudio();
}

std::string VideoPlayer::ClockText(double seconds)
{
    // Converting NaN, infinity or a huge double to an integer is undefined, so the non-finite ones
    // are caught first. For example, 3725.9 is cut to 3725 and reads 1:02:05.
    const long long whole = std::isfinite(seconds) && seconds > 0.0 ? static_cast<long long>(seconds) : 0;
    char text[32];
    if (whole >= 3600)
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", whole / 3600, whole / 60 % 60, whole % 60);
    else
        std::snprintf(text, sizeof text, "%lld:%02lld", whole / 60, whole % 60);
    return text;
}

void VideoPlayer::Start()
{
    if (!url.empty() && !_opened)
        OpenMedia(url, autoPlay);
}

void VideoPlayer::Update()
{
    // Taking the queue out first means that a listener which opens a refused URL adds to a fresh
    // queue, reported at the next Update, and does not disturb this loop.
    std::vector<VideoBackendEvent> pending = std::exchange(_queued, {});
    if (_backend)
    {
        auto polled = _backend->PollEvents();
        pending.insert(pending.end(), polled.begin(), polled.end());
    }
    for (const auto& e : pending)
    {
        // Flags change before the dispatch, so listeners see the state that the event announces.
        if (e.event == VideoEvent::ReadyToPlay)
            _ready = true;
        else if (e.event == VideoEvent::FinishedPlaying)
            _finished = true;
        else if (e.event == VideoEvent::Error)
            _lastError = e.error;
        Dispatch(e.event, e.error);
        // Tested after the dispatch because a listener may have paused or closed the media in its
        // ReadyToPlay handler.
        if (e.event == VideoEvent::ReadyToPlay && _playWhenReady && _opened)
        {
            _playWhenReady = false;
            _backend->Play();
        }
    }
    // RenderFrame comes before the _firstFrame test, so the texture keeps being updated after the
    // first frame; just the event is limited to one per opening.
    if (_backend && _opened && _backend->RenderFrame(*_texture) && !_firstFrame)
    {
        _firstFrame = true;
        Dispatch(VideoEvent::FirstFrameReady, VideoError::None);
    }
    WatchTimeouts();
}

void VideoPlayer::WatchTimeouts()
{
    if (!_opened || !_backend)
        return;
    const float elapsed = Time::unscaledDeltaTime();
    if (!_ready)
    {
        _waitedForReady += elapsed;
        if (connectTimeout > 0.0f && _waitedForReady >= connectTimeout)
            GiveUp("not ready after " + std::to_string(connectTimeout) + " s");
        return;
    }
    // One frame without a stall sets the timer back to zero, so short stalls do not add up to a
    // timeout.
    _stalledFor = _backend->IsStalled() ? _stalledFor + elapsed : 0.0f;
    if (stallTimeout > 0.0f && _stalledFor >= stallTimeout)
        GiveUp("stalled for " + std::to_string(stallTimeout) + " s");
}

void VideoPlayer::GiveUp(const std::string& why)
{
    // A silent or trickling server would otherwise hold the loading picture up for as long as it likes.
    Log::RuntimeWarning("video: gave up on the media: " + why);
    // All state is settled before the Error event at the end, so a listener can open another media
    // from its handler without having that undone here.
    _opened = false;
    _ready = false;
    _playWhenReady = false;
    _lastError = VideoError::TimedOut;
    _backend->Close();
    Dispatch(VideoEvent::Error, VideoError::TimedOut);
}

void VideoPlayer::OnDestroy()
{
    if (_backend && _opened)
        _backend->Close();
    _backend.reset();
}

void VideoPlayer::Dispatch(VideoEvent event, VideoError error)
{
    events.Invoke(*this, event, error);
}

} // namespace engine
