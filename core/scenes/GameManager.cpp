/*
 * Sets up the objects and settings that last for the whole run, and reports each finished scene
 * change to analytics. The first instance keeps itself across scene loads, creates the listed
 * objects, and in Start subscribes OnSceneChange to the scene manager; OnDestroy undoes that. A
 * later duplicate only adds listed objects that are not already kept.
 */
#include "core/scenes/GameManager.h"

#include "core/analytics/AnalyticsManager.h"
#include "core/audio/AudioManager.h"
#include "core/dialogs/ReviewDialog.h"
#include "core/scenes/SceneInfo.h"
#include "core/scenes/SceneLoadSelectLevel.h"
#include "engine/object/Objects.h"
#include "engine/object/Scene.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"

ENGINE_DEFINE_TYPE(GameManager)

void GameManager::Describe(engine::TypeBuilder<GameManager>& type)
{
    type.Field("instantiateTargets", &GameManager::instantiateTargets)
        .Field("currentPageIndex", &GameManager::currentPageIndex)
        .Field("currentStickerBookPageIndex", &GameManager::currentStickerBookPageIndex)
        .Operation("OnSceneChange", &GameManager::OnSceneChange);
}

// Must be set before the kept manager's Start, which calls it once; an empty counter falls back to
// ReviewDialog::AppLaunched.
void GameManager::SetLaunchCounter(LaunchCounter counter)
{
    launchCounter = std::move(counter);
}

void GameManager::Awake()
{
    const bool first = CheckInstance();
    if (first)
    {
        engine::DontDestroyOnLoad(GetGameObject());
        // The instance is looked up at each call, so a page change after the manager has gone does
        // nothing.
        SceneLoadSelectLevel::SetPageIndexTarget(
            [](int page)
            {
                if (GameManager* manager = Instance())
                    manager->currentPageIndex = page;
            });
    }
    // A duplicate makes only what its list adds to the kept managers: those that are no singletons (or leave an
    // empty object when they remove themselves) would otherwise pile up at every scene holding a game manager.
    const engine::Scene& kept = engine::Application::Current().KeptScene();
    const auto isKept = [&kept](const engine::GameObject& target)
    {
        // Instantiated copies carry this suffix: the target "Audio" counts as kept when a root
        // named "Audio(Clone)" exists. Only roots are compared.
        const std::string name = target.Name() + "(Clone)";
        for (const auto& root : kept.Roots())
            if (root && root->Name() == name)
                return true;
        return false;
    };
    for (const std::shared_ptr<engine::GameObject>& target : instantiateTargets)
        if (target && (first || !isKept(*target)))
            engine::Instantiate(*target);
}

void GameManager::Start()
{
    // A duplicate is already on its way out; it must not listen or count the launch a second time.
    if (Instance() != this)
        return;
    engine::Application& app = engine::Application::Current();
    app.SetVSyncCount(VSYNC_COUNT);
    app.SetTargetFrameRate(TARGET_FRAME_RATE);
    if (SceneManager* manager = SceneManager::Instance())
    {
        manager->onLoadComplete.listeners.AddListener(*this, &GameManager::OnSceneChange);
        // Remembered so that OnDestroy unsubscribes from this very manager, and only if it still
        // exists.
        _listenedManager.Reset(manager);
    }
    else
    {
        engine::Log::Error(GetGameObject().Path() + ": no scene manager, so scene changes go unreported");
    }
    // Comes after the error above, which would otherwise not be logged.
    engine::Log::SetEnabled(false);
    if (launchCounter)
        launchCounter();
    else
        ReviewDialog::AppLaunched();
}

void GameManager::OnDestroy()
{
    if (SceneManager* manager = _listenedManager.Get())
        manager->onLoadComplete.listeners.RemoveListener(*this, &GameManager::OnSceneChange);
}

void GameManager::OnSceneChange(SceneManager::Level)
{
    // The reported name is that of the active scene; the level passed in is not used.
    const std::string levelName = engine::Application::Current().ActiveScene().Name();
    AnalyticsManager* analytics = AnalyticsManager::Instance();
    if (analytics)
        analytics->LogScreen(levelName, true);
    const SceneManager* scenes = SceneManager::Instance();
    const SceneInfo* info = scenes ? scenes->GetSceneInfo(levelName) : nullptr;
    if (analytics && info && info->isContent())
    {
        using Pack = SceneInfo::ContentPackType;
        // These two packs count as free content, and every other pack as paid.
        const bool free = info->contentPackType == Pack::Pack_0 || info->contentPackType == Pack::Pack_Omake;
        analytics->LogSelectContentEvent(
            free ? AnalyticsManager::ContentType::Free : AnalyticsManager::ContentType::Pay, levelName);
    }
    // Runs whether or not analytics exists, so sound effects from the previous scene do not play
    // on.
    if (AudioManager* audio = AudioManager::Instance())
        audio->StopAllSE();
}
