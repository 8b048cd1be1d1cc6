#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Plays a JSON script of input, waits, screenshots and expectations frame by frame (docs/script-format.md).
// Steps run before a frame until one waits; a tap or key press lifts again before the next frame.
class ScriptPlayer
{
public:
    // False with the reason (file and problem) when the script cannot be read or a step is malformed.
    bool Load(const std::string& path, std::string& error);
    bool Parse(std::string_view text, const std::string& name, std::string& error);

    void BeforeFrame();
    // A screenshot step ran this frame: the caller captures the screen and hands it to TakeScreenshotPath.
    bool ScreenshotDue() const { return !_screenshot.empty(); }
    std::string TakeScreenshotPath();

    bool Finished() const { return _next >= _steps.size() && _releases.empty() && !_failed; }
    bool Failed() const { return _failed; }
    const std::string& Failure() const { return _failure; }
    std::size_t StepCount() const { return _steps.size(); }
    std::size_t CurrentStep() const { return _next; }
    void Fail(const std::string& message);

private:
    enum class Wait
    {
        None,
        Frames,
        Seconds,
        Scene
    };

    bool CheckStep(const nlohmann::json& step, std::string& error) const;
    bool RunStep(const nlohmann::json& step); // false: the step waits
    bool Waiting();
    void Tap(const nlohmann::json& step);
    void Expect(const nlohmann::json& expectation);
    void ExpectRotation(const nlohmann::json& expectation);
    void ExpectNear(const nlohmann::json& expectation);
    std::string Where() const;

    std::string _name;
    std::vector<nlohmann::json> _steps;
    std::size_t _next = 0;
    std::vector<std::function<void()>> _releases; // lifts due before the next frame
    Wait _wait = Wait::None;
    int _framesLeft = 0;
    double _until = 0.0;
    std::string _scene;
    std::string _screenshot;
    bool _failed = false;
    std::string _failure;
};
