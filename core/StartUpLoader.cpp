/*
 * Leaves the first scene for the next one. Start launches a routine that waits one frame, asks the
 * scene loader for the build list and the active scene's index, and lets ChooseNextScene pick a
 * name. The load goes through SceneManager when there is one and straight to the loader otherwise.
 * When there is no loader or no next scene, it logs and stays in the current scene.
 */
#include "core/StartUpLoader.h"

#include "core/SceneManager.h"
#include "engine/assets/SceneList.h"
#include "engine/assets/SceneLoader.h"
#include "engine/runtime/Log.h"

ENGINE_DEFINE_TYPE(StartUpLoader)

void StartUpLoader::Describe(engine::TypeBuilder<StartUpLoader>& type)
{
    type.Field("nextScenes", &StartUpLoader::nextScenes);
}

std::string StartUpLoader::ChooseNextScene(const engine::SceneList& list, int ownIndex,
                                           const std::vector<std::string>& preferred)
{
    // A preferred name counts only if it is in the build list and is not the scene already
    // running, which would otherwise load itself again. With the list Boot, Top, Select and own
    // index 0, "Top" wins; with own index 1 it is "Select".
    for (const std::string& name : preferred)
        if (list.IndexOf(name) >= 0 && list.IndexOf(name) != ownIndex)
            return name;
    // With no preferred name usable, the build order decides; after the last scene there is no
    // entry and the empty string tells the caller so.
    const engine::SceneList::Entry* next = list.At(ownIndex + 1);
    return next ? next->name : std::string();
}

void StartUpLoader::Start()
{
    StartRoutine("load_next", LoadNext());
}

engine::Routine StartUpLoader::LoadNext()
{
    // The game manager subscribes to the scene manager just before its first frame; the load must come after.
    co_await engine::NextFrame{};
    engine::SceneLoader* loader = engine::SceneLoader::CurrentOrNull();
    if (!loader)
    {
        engine::Log::Error(GetGameObject().Path() + ": no scene loader to go on from the first scene");
        co_return;
    }
    const std::string next = ChooseNextScene(loader->BuildList(), loader->ActiveSceneIndex(), nextScenes);
    if (next.empty())
    {
        engine::Log::Warning(GetGameObject().Path() + ": the build list has no scene after " +
                             loader->ActiveSceneName());
        co_return;
    }
    if (SceneManager* manager = SceneManager::Instance())
        manager->LoadLevelAsync(next, nullptr);
    else
        loader->LoadSceneAsync(next);
}
