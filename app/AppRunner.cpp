/*
 * Turns parsed command-line options into one run of the application. Start has to succeed first,
 * since it makes the objects that Run dereferences without a check. Run then repeats one order:
 * the monkey or the script injects input, a picture is requested if one is due, RunFrame advances
 * the application, and WriteCapture saves what that frame drew. Failures gather in _failed or in
 * the script and become the exit status after the loop.
 */
#include "app/AppRunner.h"

#include "engine/anim/AnimatorSystem.h"
#include "engine/assets/AssetFiles.h"
#include "engine/assets/AssetSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Microphone.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/DeviceServices.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/render/PngEncoder.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ShapeLabelPainter.h"
#include "engine/render/SoftwareBackend.h"
#include "engine/render/WindowBackend.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Screen.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

AppRunner::AppRunner(CommandLine line) : _line(std::move(line)) {}

// Start can return false half-way, so the pointers are tested before RemoveSystem. The pump,
// drawing and input are removed in the reverse of the order Start added them. Audio and animation
// were built on a reference to the application, so they are destroyed while it still exists.
AppRunner::~AppRunner()
{
    // Systems go before the application that calls them.
    _animation.reset();
    _audio.reset();
    if (_app && _pump)
        _app->RemoveSystem(*_pump);
    _pump.reset();
    if (_app && _render)
        _app->RemoveSystem(*_render);
    if (_app && _input)
        _app->RemoveSystem(*_input);
    _app.reset();
    _render.reset();
    _input.reset();
}

bool AppRunner::Start(std::string& error)
{
    if (!_line.assets.empty())
    {
        // The error_code overload does not throw, so a path that cannot be examined is reported
        // like a missing folder.
        std::error_code ec;
        if (!std::filesystem::is_directory(_line.assets, ec))
            return error = "--assets: no folder " + _line.assets, false;
        engine::AssetFiles::Mount(std::make_shared<engine::DirectorySource>(_line.assets), true);
    }
    // Loading the script before the backend is made means a bad script ends Start without opening
    // a window.
    if (!_line.script.empty())
    {
        _script = std::make_unique<ScriptPlayer>();
        if (!_script->Load(_line.script, error))
            return false;
    }

    // Without --seed the monkey uses seed 1, so plain runs start from the same random state. An
    // explicit --seed 0 is kept as 0.
    if (_line.monkeyFrames > 0)
        _monkey = std::make_unique<MonkeyPlayer>(_line.monkeyFrames, _line.seed.value_or(1u), _line.scene);

    engine::ApplicationSettings settings;
    settings.headless = _line.headless;
    settings.dataDir = _line.dataDir;
    settings.language = _line.language;
    _app = std::make_unique<engine::Application>(settings);

    std::unique_ptr<engine::RenderBackend> backend;
    if (_line.headless)
        backend = std::make_unique<engine::SoftwareBackend>();
    else
    {
        engine::WindowOptions options;
        options.fullScreen = _line.fullscreen;
        options.vSync = settings.vSyncCount > 0;
        backend = engine::WindowBackend::Create(options, error);
        if (!backend)
            return false;
    }
    _input = std::make_unique<engine::InputSystem>(!_line.headless);
    _render = std::make_unique<engine::RenderSystem>(std::move(backend));
    _app->AddSystem(*_input);
    _app->AddSystem(*_render);
    _audio = std::make_unique<engine::AudioSystem>(*_app);
    _animation = std::make_unique<engine::AnimatorSystem>(*_app);
    engine::ShapeLabelPainter::Install();
    _pump = std::make_unique<engine::MainThreadPump>();
    _app->AddSystem(*_pump);
    engine::Microphone::SetPermissionCheck(
        [] { return engine::DeviceServices::Current().HasPermission(engine::PermissionNames::RECORD_AUDIO); });
    return true;
}

// Run asks this before RunFrame, because a capture has to be requested ahead of the frame it
// shows. With --frames 10 the answer is true for frame 9, as counting starts at 0. A frame count
// outranks the script, and the script outranks the headless single-frame case.
bool AppRunner::LastFrame(int frame) const
{
    if (_line.frames >= 0)
        return frame == _line.frames - 1;
    if (_script)
        return _script->Finished();
    return _line.headless && !_line.screenshot.empty();
}

// Needs a RequestScreenCapture followed by a frame. A missing capture and a failed write are both
// logged here, so callers only have to record the failure.
bool AppRunner::WriteCapture(const std::string& path)
{
    std::string error;
    const auto capture = _render->ScreenCapture();
    if (!capture || !engine::PngEncoder::WriteFile(*capture, path, error))
    {
        engine::Log::RuntimeError("screenshot " + path + ": " + (capture ? error : "nothing was drawn"));
        return false;
    }
    return true;
}

void AppRunner::RunFrame()
{
    if (_line.headless)
    {
        _app->Frame();
        return;
    }
    // A window runs on the clock, sleeping out what is left of the frame the system's rate allows.
    const auto started = std::chrono::steady_clock::now();
    // The first frame has no predecessor and gets 1/60 s, as does a frame whose measured time is
    // zero.
    const float elapsed = _lastFrame ? std::chrono::duration<float>(started - *_lastFrame).count() : 0.0f;
    _lastFrame = started;
    _app->Frame(elapsed > 0.0f ? elapsed : 1.0f / 60.0f);
    const int fps = _app->Settings().targetFrameRate;
    // The deadline counts from the start of the frame, so work is not added to the wait: at 50
    // frames a second, 5 ms of work leaves about 15 ms of sleep. A frame that overran does not
    // sleep.
    if (fps > 0)
        std::this_thread::sleep_until(started + std::chrono::duration<double>(1.0 / fps));
}

int AppRunner::Run()
{
    int frame = 0;
    for (; (_line.frames < 0 || frame < _line.frames) && !_app->QuitRequested(); ++frame)
    {
        // Finished is read after BeforeFrame, which is where the monkey finds that no scene is
        // left.
        if (_monkey)
        {
            _monkey->BeforeFrame();
            if (_monkey->Finished())
                break;
        }
        if (_script)
        {
            _script->BeforeFrame();
            // One BeforeFrame can play a screenshot step and then a failing one. The extra frame
            // draws the picture, and its write result is ignored because the failed script already
            // gives status 1.
            if (_script->Failed())
            {
                // A screenshot asked for just before the failing step is what shows the failure.
                if (_script->ScreenshotDue())
                {
                    _render->RequestScreenCapture();
                    RunFrame();
                    WriteCapture(_script->TakeScreenshotPath());
                }
                break;
            }
            if (_script->ScreenshotDue())
                _render->RequestScreenCapture();
        }
        if (!_line.screenshot.empty() && LastFrame(frame))
            _render->RequestScreenCapture();
        RunFrame();
        // WriteCapture comes last in the condition, so it runs only when a picture is due. A
        // failed write marks the run but lets the script go on.
        if (_script && _script->ScreenshotDue() && !WriteCapture(_script->TakeScreenshotPath()))
            _failed = true;
        if (_line.frames < 0 && _script && _script->Finished())
        {
            ++frame;
            break;
        }
        if (_line.frames < 0 && !_script && LastFrame(frame))
        {
            ++frame;
            break; // a headless screenshot with no frame count shows the first frame
        }
    }
    // Read before the check below can fail the script. A run that ended too early therefore still
    // writes its --screenshot, while one stopped by a failing step does not.
    const bool scriptFailed = _script && _script->Failed();
    if (!_line.screenshot.empty() && !scriptFailed && !WriteCapture(_line.screenshot))
        _failed = true;
    if (_script && !_script->Failed() && !_script->Finished())
        _script->Fail(_line.script + ": the run ended at frame " + std::to_string(frame) + " before step " +
                      std::to_string(_script->CurrentStep() + 1) + " of " + std::to_string(_script->StepCount()));
    if (_script && _script->Failed())
    {
        std::fprintf(stderr, "zimbrel: %s\n", _script->Failure().c_str());
        return 1;
    }
    // No message is printed here, since WriteCapture has logged the reason.
    if (_failed)
        return 1;
    if (_line.failOnError && engine::Log::ErrorCount() > 0)
    {
        std::fprintf(stderr, "zimbrel: %d error(s) were logged\n", engine::Log::ErrorCount());
        return 1;
    }
    return 0;
}
