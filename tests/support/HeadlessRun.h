#pragma once

#include "engine/assets/Texture.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"
#include "tests/engine/platform/TempFolder.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct HeadlessRunOptions
{
    int width = 1024; // the screen, pixels
    int height = 768;
    engine::ApplicationSettings settings;
    bool render = true;     // the software backend draws every frame, so screenshots can be taken
    bool audio = true;      // the mixer renders in step with the frame clock (no device)
    bool dataFolder = true; // the data folder is a fresh temporary one; false keeps what the test set before
    std::string dataDir;    // with dataFolder, a folder of the test's own in place of the temporary one
    bool pump = true;       // work other threads post runs on the main thread at each frame's start
    // Draws the shared random source replays (see engine::ScriptedRandom); empty: the seeded default.
    std::vector<double> randomDraws;

    // Input alone: nothing drawn, no sound, no pump, no data folder; a fixture turns on what it uses.
    static HeadlessRunOptions Bare(int width = 1024, int height = 768)
    {
        HeadlessRunOptions options;
        options.width = width;
        options.height = height;
        options.render = false;
        options.audio = false;
        options.dataFolder = false;
        options.pump = false;
        return options;
    }
};

// One headless run of the application as a test drives it: the application (which owns every process-wide state
// of the run, so nothing needs resetting before or after), the input and render systems on the software backend,
// audio, the main-thread pump, a fresh data folder and a log that is read back. Touches go in by pixel, from the
// bottom-left corner, and each is followed by one frame.
class HeadlessRun
{
public:
    explicit HeadlessRun(HeadlessRunOptions options = {});
    virtual ~HeadlessRun();
    HeadlessRun(const HeadlessRun&) = delete;
    HeadlessRun& operator=(const HeadlessRun&) = delete;

    void Frame() { app.Frame(); }
    void Frames(int count);
    // Calls `done` before each frame; false when it has not come true within `maxFrames` frames.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 600);

    void Touch(int finger, engine::TouchAction action, glm::vec2 pixel);
    void Tap(glm::vec2 pixel, int finger = 1);
    // Down at `from`, `steps` moves to `to`, up there: a frame each.
    void Drag(glm::vec2 from, glm::vec2 to, int steps = 8, int finger = 1);
    // What the screen shows after one more frame; null without the render system.
    std::shared_ptr<engine::Texture> Screenshot();

    void SeedRandom(std::uint32_t seed);
    void ScriptRandom(std::vector<double> unitDraws);

    // The errors logged since the run started, one a line; empty when none was.
    std::string LoggedErrors() const;
    bool NoErrorLogged() const { return engine::Log::ErrorCount() == 0; }

    TempFolder data;
    engine::Application app;
    engine::CaptureLog log;
    std::unique_ptr<engine::InputSystem> input;
    std::unique_ptr<engine::RenderSystem> render;
    std::unique_ptr<engine::AudioSystem> audio;
    engine::MainThreadPump pump;
};
