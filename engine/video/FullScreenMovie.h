#pragma once

#include "engine/assets/Texture.h"
#include "engine/render/ScreenOverlay.h"
#include "engine/runtime/Color.h"
#include "engine/runtime/FrameSystem.h"
#include "engine/runtime/Rect.h"
#include "engine/runtime/Routine.h"
#include "engine/video/VideoBackend.h"

#include <chrono>
#include <limits>
#include <memory>
#include <string>

namespace engine
{

class Application;

// A movie over the whole screen: black behind it, scaled to fill the screen keeping its aspect (what overflows is
// cropped), ended early by a tap. Scene logic waits for it as an operation; while it opens and plays the renderer
// draws `Frame()` into `FillRect` over `background`, on top of everything else.
class FullScreenMovie : public FrameSystem, public AsyncOperation, public ScreenOverlay
{
public:
    enum class State
    {
        Idle,
        Opening,
        Playing,
        Finished
    };

    explicit FullScreenMovie(std::unique_ptr<VideoBackend> backend = nullptr); // null: a real player, even headless
    ~FullScreenMovie() override;
    FullScreenMovie(const FullScreenMovie&) = delete;
    FullScreenMovie& operator=(const FullScreenMovie&) = delete;

    // A path relative to the package's streaming-assets folder, or an absolute one. The movie takes its turn
    // in the application's frames until it ends; a file that cannot be played ends it at once.
    void Play(const std::string& path, Application& app);
    void SkipOnTap(); // any touch while it plays

    bool IsDone() const override { return _state == State::Finished; }
    State GetState() const { return _state; }
    bool WasSkipped() const { return _skipped; }
    VideoError Error() const { return _error; }
    const Texture& Frame() const { return *_frame; }
    VideoBackend* Backend() const { return _backend.get(); }

    // Where a video of the given size goes on a screen of the given size: centred, covering it all.
    static Rect FillRect(int videoWidth, int videoHeight, int screenWidth, int screenHeight);

    Color background = Color(0.0f, 0.0f, 0.0f, 1.0f);

    void BeforeFrame() override;

    bool DrawsOverlay() const override { return _state == State::Opening || _state == State::Playing; }
    int OverlayOrder() const override { return std::numeric_limits<int>::max(); }
    void DrawOverlay(RenderBackend& backend) const override;

private:
    static constexpr double HOLD_BACK_SECONDS = 0.1;

    void Finish();
    void KeepPaceWithTheMovie();

    std::unique_ptr<VideoBackend> _backend;
    std::shared_ptr<Texture> _frame = std::make_shared<Texture>();
    State _state = State::Idle;
    bool _skipped = false;
    VideoError _error = VideoError::None;
    Application* _app = nullptr;
    std::chrono::steady_clock::time_point _startedAt; // wall clock
    double _startedAtGameTime = 0.0;
    double _playingSinceGameTime = 0.0;
    bool _heldBack = false; // paused for a run whose frames fell behind it
};

} // namespace engine
