#pragma once

#include "app/CommandLine.h"
#include "app/MonkeyPlayer.h"
#include "app/ScriptPlayer.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace engine
{
class AnimatorSystem;
class Application;
class AudioSystem;
class InputSystem;
class MainThreadPump;
class RenderSystem;
} // namespace engine

// One run of the application as the command line asks: the window or a headless run, the frame loop, the
// script, the final screenshot and the exit status.
class AppRunner
{
public:
    explicit AppRunner(CommandLine line);
    ~AppRunner();
    AppRunner(const AppRunner&) = delete;
    AppRunner& operator=(const AppRunner&) = delete;

    // Mounts --assets, makes the application with its input and drawing, reads the script. False with the reason.
    bool Start(std::string& error);
    // Valid after Start: where the start-up scene is made or loaded before Run.
    engine::Application& App() { return *_app; }
    engine::RenderSystem& Render() { return *_render; }
    // The frame loop; returns the process's exit status (0, or 1 on a failed script, a failed screenshot or,
    // with --fail-on-error, a logged error).
    int Run();

private:
    bool LastFrame(int frame) const;
    void RunFrame();
    bool WriteCapture(const std::string& path);

    CommandLine _line;
    std::unique_ptr<engine::Application> _app;
    std::unique_ptr<engine::InputSystem> _input;
    std::unique_ptr<engine::RenderSystem> _render;
    std::unique_ptr<engine::AudioSystem> _audio;
    std::unique_ptr<engine::AnimatorSystem> _animation;
    std::unique_ptr<engine::MainThreadPump> _pump; // completions of downloads and bundle loads
    std::unique_ptr<ScriptPlayer> _script;
    std::unique_ptr<MonkeyPlayer> _monkey;
    bool _failed = false;
    std::optional<std::chrono::steady_clock::time_point> _lastFrame;
};
