/*
 * Runs the launch sequence as two routines in a row. Run waits for the analytics manager to
 * report, then starts PlayVideoAndGoOn, which plays the intro if the file is there and asks the
 * scene loader for the next scene. A missing manager or video is logged and passed over, while a
 * missing scene loader ends the sequence on this scene.
 */
#include "shell/menus/SplashScreenMain.h"

#include "core/analytics/AnalyticsManager.h"
#include "engine/assets/SceneLoader.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/TypeBuilder.h"
#include "engine/platform/AppPaths.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"
#include "engine/video/FullScreenMovie.h"

#include <filesystem>
#include <memory>
#include <string>

ENGINE_DEFINE_TYPE(SplashScreenMain)

void SplashScreenMain::Describe(engine::TypeBuilder<SplashScreenMain>&) {}

void SplashScreenMain::Start()
{
    StartRoutine("splash", Run());
}

engine::Routine SplashScreenMain::Run()
{
    // The manager bounds its own check, so a check that never reports still ends this wait.
    engine::Ref<AnalyticsManager> analytics(AnalyticsManager::Instance());
    if (!analytics)
        engine::Log::Warning(GetGameObject().Path() + ": no analytics manager to wait for");
    // The condition also holds when there is no manager, so the wait ends instead of hanging. The
    // lambda keeps its own copy of the reference for as long as it is polled.
    auto reported = [analytics] { return !analytics || analytics->IsInitialized(); };
    co_await engine::WaitUntil(reported);
    // The launch itself is counted once, by the game manager.
    StartRoutine("splash_video", PlayVideoAndGoOn());
}

engine::Routine SplashScreenMain::PlayVideoAndGoOn()
{
    const std::string file = engine::AppPaths::StreamingAssetsDir() + "/" + VIDEO_FILE;
    std::error_code error;
    // The overload with an error code does not throw; a path that cannot be examined counts as a
    // missing video.
    if (std::filesystem::is_regular_file(file, error))
    {
        auto movie = std::make_shared<engine::FullScreenMovie>();
        movie->Play(VIDEO_FILE, engine::Application::Current());
        while (!movie->IsDone())
        {
            // A tap only asks the movie to end. The loop still runs until IsDone, so the scene
            // change never comes before the movie itself says it is over.
            if (engine::Input::TouchCount() > 0 || engine::Input::GetMouseButtonDown(0))
                movie->SkipOnTap();
            co_await engine::NextFrame{};
        }
    }
    else
    {
        engine::Log::RuntimeWarning(GetGameObject().Path() + ": the package has no intro video " + file +
                                    "; going on without it");
    }
    // Both branches meet here, so the next scene is requested at the end of a frame with or
    // without a video.
    co_await engine::WaitEndOfFrame{};
    engine::Log::Info("Video playback completed.");
    // Straight through the engine: this first change is no level change the managers should hear about.
    engine::SceneLoader* loader = engine::SceneLoader::CurrentOrNull();
    if (!loader)
    {
        engine::Log::RuntimeError(GetGameObject().Path() + ": no scene loader to open " + NEXT_SCENE);
        co_return;
    }
    loader->LoadSceneAsync(NEXT_SCENE);
}
