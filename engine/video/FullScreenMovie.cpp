/*
 * Plays one movie over the whole screen, taking it from opening through playing to finished as the
 * application steps its frames. Play checks the path, opens it in the backend and registers with
 * the application; from then on BeforeFrame paces the run, drains the backend's events and pulls
 * the newest picture into the texture that DrawOverlay draws. The end of the media, an error event
 * or a tap leaves through Finish, which closes the backend and unregisters.
 */
#include "engine/video/FullScreenMovie.h"

#include "engine/platform/AppPaths.h"
#include "engine/render/RenderBackend.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Screen.h"
#include "engine/runtime/Time.h"
#include "engine/video/VideoPlayer.h"

#include <glm/common.hpp>

#include <algorithm>
#include <thread>

namespace engine
{

FullScreenMovie::FullScreenMovie(std::unique_ptr<VideoBackend> backend) : _backend(std::move(backend))
{
    if (!_backend)
        _backend = VideoPlayer::MakeBackend(true);
}

FullScreenMovie::~FullScreenMovie()
{
    // The raw pointer outlives Finish and may name an application that is gone, so it is followed
    // only while it is still the current one.
    if (_app && Application::CurrentOrNull() == _app)
        _app->RemoveSystem(*this);
}

void FullScreenMovie::Play(const std::string& path, Application& app)
{
    const std::string full = !path.empty() && path.front() == '/' ? path : AppPaths::StreamingAssetsDir() + "/" + path;
    _app = &app;
    _skipped = false;
    _error = VideoError::None;
    // An empty path needs its own test, since the joined path would still hold a slash. Two dots
    // are refused anywhere, even in a name like "a..b.mp4". A refusal never registers with the
    // application: the state is Finished at once, so whoever waits goes on.
    if (path.empty() || path.find("..") != std::string::npos || !VideoBackend::IsPlayableUrl(full))
    {
        Log::RuntimeWarning("movie: refused to play \"" + path + "\"");
        _error = VideoError::UrlRefused;
        _state = State::Finished;
        return;
    }
    _state = State::Opening;
    // Both clocks are marked together, so that pacing can compare them while there is no movie
    // position yet.
    _startedAt = std::chrono::steady_clock::now();
    _startedAtGameTime = Time::unscaledTime();
    _backend->Open(full);
    app.AddSystem(*this);
}

void FullScreenMovie::SkipOnTap()
{
    // A tap before Play or after the end must not mark the movie as skipped.
    if (_state != State::Opening && _state != State::Playing)
        return;
    _skipped = true;
    Finish();
}

void FullScreenMovie::BeforeFrame()
{
    if (_state != State::Opening && _state != State::Playing)
        return;
    KeepPaceWithTheMovie();
    for (const auto& e : _backend->PollEvents())
    {
        if (e.event == VideoEvent::ReadyToPlay && _state == State::Opening)
        {
            _state = State::Playing;
            // Movie position zero matches this moment of game time; pacing measures both from
            // here.
            _playingSinceGameTime = Time::unscaledTime();
            _heldBack = false;
            _backend->Play();
        }
        else if (e.event == VideoEvent::FinishedPlaying || e.event == VideoEvent::Error)
        {
            if (e.event == VideoEvent::Error)
            {
                _error = e.error;
                Log::RuntimeWarning(std::string("movie: cannot play: ") + VideoErrorName(e.error));
            }
            Finish();
            // The backend is closed by now, so the rest of the batch is dropped and no frame is
            // drawn.
            return;
        }
    }
    _backend->RenderFrame(*_frame);
}

void FullScreenMovie::DrawOverlay(RenderBackend& backend) const
{
    const glm::ivec2 screen = Screen::Size();
    backend.Clear({0.0f, 0.0f, static_cast<float>(screen.x), static_cast<float>(screen.y)}, background);
    if (_frame->Width() <= 0 || _frame->Height() <= 0)
        return;
    // Only the part on screen is drawn, with its share of the picture: a quad reaching past the screen's edges
    // would have the renderer cut it.
    const Rect fill = FillRect(_frame->Width(), _frame->Height(), screen.x, screen.y);
    const glm::vec2 low = glm::max(glm::vec2(fill.x, fill.y), glm::vec2(0.0f));
    const glm::vec2 high = glm::min(glm::vec2(fill.x + fill.width, fill.y + fill.height), glm::vec2(screen));
    // Nothing is visible, as on a screen of zero size; leaving here also keeps the divisions below
    // from a zero width or height.
    if (high.x <= low.x || high.y <= low.y)
        return;
    // The visible part as a share of the whole picture: with x -133.3, width 1066.7 and a screen
    // 800 wide, u runs from 0.125 to 0.875.
    const glm::vec2 uvLow = (low - glm::vec2(fill.x, fill.y)) / glm::vec2(fill.width, fill.height);
    const glm::vec2 uvHigh = (high - glm::vec2(fill.x, fill.y)) / glm::vec2(fill.width, fill.height);
    static constexpr int QUAD[6] = {0, 1, 2, 0, 2, 3};
    RenderVertex v[4];
    const glm::vec2 corners[4] = {low, {high.x, low.y}, high, {low.x, high.y}};
    const glm::vec2 uv[4] = {uvLow, {uvHigh.x, uvLow.y}, uvHigh, {uvLow.x, uvHigh.y}};
    for (int i = 0; i < 4; ++i)
    {
        v[i].position = corners[i];
        v[i].uv = uv[i];
    }
    backend.DrawTriangles(_frame, v, QUAD);
}

void FullScreenMovie::KeepPaceWithTheMovie()
{
    // A headless run steps its frames as fast as it can, a real player plays by the wall clock. The run waits for
    // the movie, and a movie ahead of a loaded machine's frames waits for them, so a script's seconds mean the same
    // with a movie however busy the machine is.
    if (!_app || !_app->Settings().headless || !_backend->PlaysInRealTime())
        return;
    // Seconds by which game time leads the movie; only a positive lead makes the run sleep.
    double ahead = 0.0;
    if (_state == State::Playing)
    {
        const double game = Time::unscaledTime() - _playingSinceGameTime;
        const double movie = _backend->CurrentTime();
        // At game time 2.0 a movie at 2.15 is paused, while one at 2.05 plays on within the
        // margin.
        if (movie > game + HOLD_BACK_SECONDS)
        {
            // Pause is sent once per hold, and Play once when the game has caught up to within the
            // margin.
            if (!_heldBack)
                _backend->Pause();
            _heldBack = true;
            return;
        }
        if (_heldBack)
            _backend->Play();
        _heldBack = false;
        ahead = game - movie;
    }
    else
    {
        ahead = (Time::unscaledTime() - _startedAtGameTime) -
                std::chrono::duration<double>(std::chrono::steady_clock::now() - _startedAt).count();
    }
    // Each frame sleeps at most 0.1 s, so a lead of 0.5 s is worked off over several frames and
    // events are still polled in between.
    if (ahead > 0.0)
        std::this_thread::sleep_for(std::chrono::duration<double>(std::min(ahead, 0.1)));
}

void FullScreenMovie::Finish()
{
    _backend->Close();
    _state = State::Finished;
    if (_app)
        _app->RemoveSystem(*this);
}

Rect FullScreenMovie::FillRect(int videoWidth, int videoHeight, int screenWidth, int screenHeight)
{
    if (videoWidth <= 0 || videoHeight <= 0)
        return {0.0f, 0.0f, static_cast<float>(screenWidth), static_cast<float>(screenHeight)};
    // The larger ratio covers both sides: 1600x900 on 800x600 gives max(0.5, 0.667), so the
    // picture is 1066.7 wide and starts at x -133.3.
    const float scale = std::max(static_cast<float>(screenWidth) / static_cast<float>(videoWidth),
                                 static_cast<float>(screenHeight) / static_cast<float>(videoHeight));
    const float width = static_cast<float>(videoWidth) * scale;
    const float height = static_cast<float>(videoHeight) * scale;
    return {(static_cast<float>(screenWidth) - width) * 0.5f, (static_cast<float>(screenHeight) - height) * 0.5f, width,
            height};
}

} // namespace engine
