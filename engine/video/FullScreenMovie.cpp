#include "engine/video/FullScreenMovie.h"

#include "engine/platform/AppPaths.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"
#include "engine/video/VideoPlayer.h"

#include <algorithm>

namespace engine
{

FullScreenMovie::FullScreenMovie(std::unique_ptr<VideoBackend> backend) : _backend(std::move(backend))
{
    if (!_backend)
        _backend = VideoPlayer::MakeBackend();
}

FullScreenMovie::~FullScreenMovie()
{
    if (_app && Application::CurrentOrNull() == _app)
        _app->RemoveSystem(*this);
}

void FullScreenMovie::Play(const std::string& path, Application& app)
{
    const std::string full = !path.empty() && path.front() == '/' ? path : AppPaths::StreamingAssetsDir() + "/" + path;
    _app = &app;
    _skipped = false;
    _error = VideoError::None;
    if (path.empty() || path.find("..") != std::string::npos || !VideoBackend::IsPlayableUrl(full))
    {
        Log::RuntimeWarning("movie: refused to play \"" + path + "\"");
        _error = VideoError::UrlRefused;
        _state = State::Finished;
        return;
    }
    _state = State::Opening;
    _backend->Open(full);
    app.AddSystem(*this);
}

void FullScreenMovie::SkipOnTap()
{
    if (_state != State::Opening && _state != State::Playing)
        return;
    _skipped = true;
    Finish();
}

void FullScreenMovie::BeforeFrame()
{
    if (_state != State::Opening && _state != State::Playing)
        return;
    for (const auto& e : _backend->PollEvents())
    {
        if (e.event == VideoEvent::ReadyToPlay && _state == State::Opening)
        {
            _state = State::Playing;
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
            return;
        }
    }
    _backend->RenderFrame(_frame);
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
    const float scale = std::max(static_cast<float>(screenWidth) / static_cast<float>(videoWidth),
                                 static_cast<float>(screenHeight) / static_cast<float>(videoHeight));
    const float width = static_cast<float>(videoWidth) * scale;
    const float height = static_cast<float>(videoHeight) * scale;
    return {(static_cast<float>(screenWidth) - width) * 0.5f, (static_cast<float>(screenHeight) - height) * 0.5f, width,
            height};
}

} // namespace engine
