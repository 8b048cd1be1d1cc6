/*
 * Imitates a video player in memory, with no decoding and no clock of its own. Calls are recorded
 * in `opened` and `commands`, time moves only through Advance, and the Emit methods raise events
 * by hand. Events wait in a queue until PollEvents takes them, and a frame is handed out only
 * after Play or Advance has made one due.
 */
#include "engine/video/FakeVideoBackend.h"

#include "engine/assets/Texture.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace engine
{

void FakeVideoBackend::Open(const std::string& url)
{
    opened.push_back(url);
    playing = false;
    time = 0.0;
}

void FakeVideoBackend::Close()
{
    commands.emplace_back("close");
    playing = false;
}

void FakeVideoBackend::Play()
{
    commands.emplace_back("play");
    // A second Play while playing is recorded but queues no second Started event.
    if (!playing)
        _pending.push_back({VideoEvent::Started, VideoError::None});
    playing = true;
    _frameDue = true;
}

void FakeVideoBackend::Pause()
{
    commands.emplace_back("pause");
    if (playing)
        _pending.push_back({VideoEvent::Paused, VideoError::None});
    playing = false;
}

void FakeVideoBackend::Stop()
{
    // Unlike Pause, this queues no event.
    commands.emplace_back("stop");
    playing = false;
    time = 0.0;
}

void FakeVideoBackend::Seek(double seconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "seek %.1f", seconds);
    commands.emplace_back(text);
    // The log keeps the requested time to one decimal while the position is limited to the
    // duration: seeking to 12.34 in a 10 second video logs "seek 12.3" and lands on 10.
    time = std::clamp(seconds, 0.0, duration);
}

std::vector<VideoBackendEvent> FakeVideoBackend::PollEvents()
{
    // Hands the events over in the order they were queued and leaves the queue empty, so each is
    // delivered once.
    return std::exchange(_pending, {});
}

bool FakeVideoBackend::RenderFrame(Texture& texture)
{
    if (!_frameDue)
        return false;
    // Cleared first, so one due frame is rendered once however often this is called.
    _frameDue = false;
    texture.Resize(frameWidth, frameHeight, frameColor);
    ++framesRendered;
    texture.Apply();
    return true;
}

void FakeVideoBackend::EmitReady(double seconds)
{
    duration = seconds;
    _pending.push_back({VideoEvent::ReadyToPlay, VideoError::None});
}

void FakeVideoBackend::EmitFinished()
{
    playing = false;
    _pending.push_back({VideoEvent::FinishedPlaying, VideoError::None});
}

void FakeVideoBackend::EmitError(VideoError error)
{
    playing = false;
    _pending.push_back({VideoEvent::Error, error});
}

void FakeVideoBackend::SetStalled(bool isStalled)
{
    // Only a change queues an event. `playing` is untouched, so time resumes by itself once the
    // stall ends.
    if (stalled != isStalled)
        _pending.push_back({isStalled ? VideoEvent::Stalled : VideoEvent::Unstalled, VideoError::None});
    stalled = isStalled;
}

void FakeVideoBackend::Advance(double seconds)
{
    if (!playing || stalled)
        return;
    time = std::min(duration, time + seconds);
    _frameDue = true;
    // EmitFinished clears `playing`, so further calls return early and the end is reported once:
    // from 9 of 10 seconds, advancing by 3 stops at 10.
    if (time >= duration)
        EmitFinished();
}

} // namespace engine
