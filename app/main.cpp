#include "app/CommandLine.h"
#include "engine/assets/SceneLoader.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

int main(int argc, char** argv)
{
    const CommandLine line = CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc));
    if (!line.error.empty())
    {
        std::fprintf(stderr, "zimbrel: %s\n%s", line.error.c_str(), CommandLine::Usage());
        return 2;
    }
    if (line.help)
    {
        std::fputs(CommandLine::Usage(), stdout);
        return 0;
    }

    std::unique_ptr<engine::FileLogSink> logFile;
    if (!line.logFile.empty())
        logFile = std::make_unique<engine::FileLogSink>(line.logFile);
    if (line.seed)
        engine::Random::Seed(*line.seed);

    engine::ApplicationSettings settings;
    settings.headless = true; // the window comes with the rendering backend
    settings.dataDir = line.dataDir;
    settings.language = line.language;
    engine::Application app(settings);
    engine::SceneLoader scenes(app);
    if (!scenes.LoadStartScene(line.scene))
        return 1;

    const auto frameBudget = std::chrono::duration<double>(1.0 / settings.targetFrameRate);
    for (int frame = 0; (line.frames < 0 || frame < line.frames) && !app.QuitRequested(); ++frame)
    {
        const auto started = std::chrono::steady_clock::now();
        app.Frame();
        if (!line.headless)
            std::this_thread::sleep_until(started + frameBudget);
    }

    if (line.failOnError && engine::Log::ErrorCount() > 0)
    {
        std::fprintf(stderr, "zimbrel: %d error(s) were logged\n", engine::Log::ErrorCount());
        return 1;
    }
    return 0;
}
