/*
 * Runs an application without a window for tests: the constructor attaches the systems that the
 * options ask for, and the other methods inject touches, step frames and collect the results. Time
 * moves only when a method runs a frame, so a touch has been handled by the time its call returns.
 * The destructor takes the systems off again before the members they live in are destroyed.
 */
#include "tests/support/HeadlessRun.h"

#include "engine/platform/AppPaths.h"
#include "engine/render/SoftwareBackend.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Screen.h"

HeadlessRun::HeadlessRun(HeadlessRunOptions options) : app(options.settings)
{
    // Set once the application runs, so they belong to its run and end with it.
    if (options.dataFolder)
        engine::AppPaths::OverrideDataDir(options.dataDir.empty() ? data.Path() : options.dataDir);
    engine::Screen::SetSize(options.width, options.height);
    if (!options.randomDraws.empty())
        ScriptRandom(std::move(options.randomDraws));
    input = std::make_unique<engine::InputSystem>(false);
    app.AddSystem(*input);
    if (options.render)
    {
        render = std::make_unique<engine::RenderSystem>(std::make_unique<engine::SoftwareBackend>());
        app.AddSystem(*render);
    }
    if (options.audio)
        audio = std::make_unique<engine::AudioSystem>(app);
    if (options.pump)
        app.AddSystem(pump);
}

HeadlessRun::~HeadlessRun()
{
    app.RemoveSystem(pump);
    audio.reset();
    if (render)
        app.RemoveSystem(*render);
    app.RemoveSystem(*input);
}

void HeadlessRun::Frames(int count)
{
    for (int i = 0; i < count; ++i)
        app.Frame();
}

// The condition is asked before each frame and once more after the last, so one that already holds
// costs no frame, and a limit of 0 still gets an answer.
bool HeadlessRun::RunUntil(const std::function<bool()>& done, int maxFrames)
{
    for (int i = 0; i < maxFrames; ++i)
    {
        if (done())
            return true;
        app.Frame();
    }
    return done();
}

void HeadlessRun::Touch(int finger, engine::TouchAction action, glm::vec2 pixel)
{
    engine::Input::InjectTouch(finger, action, pixel);
    app.Frame();
}

void HeadlessRun::Tap(glm::vec2 pixel, int finger)
{
    Touch(finger, engine::TouchAction::Down, pixel);
    Touch(finger, engine::TouchAction::Up, pixel);
}

// With 4 steps from x = 0 to x = 100 the moves land on 25, 50, 75 and 100, and the finger lifts at
// 100, six frames in all. With 0 steps it goes down at one end and lifts at the other.
void HeadlessRun::Drag(glm::vec2 from, glm::vec2 to, int steps, int finger)
{
    Touch(finger, engine::TouchAction::Down, from);
    for (int i = 1; i <= steps; ++i)
        Touch(finger, engine::TouchAction::Move, from + (to - from) * (static_cast<float>(i) / steps));
    Touch(finger, engine::TouchAction::Up, to);
}

// The picture is taken during the next frame, so a screenshot also moves the application on by one
// frame. Without rendering the result is null.
std::shared_ptr<engine::Texture> HeadlessRun::Screenshot()
{
    if (!render)
        return nullptr;
    render->RequestScreenCapture();
    app.Frame();
    return render->ScreenCapture();
}

void HeadlessRun::SeedRandom(std::uint32_t seed)
{
    engine::Random::Seed(seed);
}

void HeadlessRun::ScriptRandom(std::vector<double> unitDraws)
{
    engine::Random::Replace(std::make_unique<engine::ScriptedRandom>(std::move(unitDraws)));
}

// An empty result means that no error was logged; warnings are left out.
std::string HeadlessRun::LoggedErrors() const
{
    std::string errors;
    for (const engine::LogRecord& record : log.records)
        if (record.level == engine::LogLevel::Error)
            errors += record.message + "\n";
    return errors;
}
