/*
 * Turns the command line into one run: it sets up logging and the random seed, starts the runner,
 * loads the physics settings and the start scene, and hands control to the runner's loop. Each
 * stage stops the program if it fails, so a scene is loaded only into a started runner. The exit
 * code is 2 for a bad command line, 1 for a failed start, 0 after help, and otherwise whatever the
 * runner returns.
 */
#include "app/AppRunner.h"
#include "app/CommandLine.h"
#include "engine/assets/AssetFiles.h"
#include "engine/assets/AssetSource.h"
#include "engine/assets/SceneList.h"
#include "engine/assets/SceneLoader.h"
#include "engine/physics2d/PhysicsSettings.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"

#include <cstdio>
#include <memory>
#include <vector>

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

    // Declared before the runner, so it is destroyed after it and outlasts the runner's own
    // shutdown.
    std::unique_ptr<engine::FileLogSink> logFile;
    if (!line.logFile.empty())
        logFile = std::make_unique<engine::FileLogSink>(line.logFile);
    // A run checked for errors shows each one's text, even after the game silences its own log.
    engine::Log::SetStderrHearsSilenced(line.failOnError);
    // Seeded before the runner starts, so numbers drawn during start-up and scene loading already
    // follow the seed.
    if (line.seed)
        engine::Random::Seed(*line.seed);

    AppRunner runner(line);
    std::string error;
    if (!runner.Start(error))
    {
        std::fprintf(stderr, "zimbrel: %s\n", error.c_str());
        return 1;
    }
    // Without a build list every scene is missing: a blank run that reports success helps nobody.
    if (!engine::AssetFiles::Exists(engine::SceneList::FILE))
    {
        std::string roots;
        for (const auto& source : engine::AssetFiles::Sources())
            roots += (roots.empty() ? "" : ", ") + source->Describe();
        std::fprintf(stderr, "zimbrel: no asset folder holds %s (looked in %s); pass --assets FOLDER\n",
                     engine::SceneList::FILE, roots.c_str());
        return 1;
    }
    engine::PhysicsSettings::Load();
    engine::SceneLoader scenes(runner.App());
    if (!scenes.LoadStartScene(line.scene))
        return 1;
    return runner.Run();
}
