/*
 * Loads a scene out of a bundle file in a routine: the previous bundle goes, the new one is
 * opened, then the scene inside it is loaded. Progress and failure reach the caller through the
 * shared load info, whose operation is set once scene loading begins. Awake passes the bundle
 * folders to SceneInfo, from which the routine later takes its address.
 */
#include "core/AssetBundleSceneLoader.h"

#include "engine/assets/SceneLoader.h"
#include "engine/platform/AppPaths.h"
#include "engine/platform/SceneBundle.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"

#include <cstdio>

ENGINE_DEFINE_TYPE(AssetBundleSceneLoader)

void AssetBundleSceneLoader::Describe(engine::TypeBuilder<AssetBundleSceneLoader>&) {}

namespace
{

std::string Seconds(double seconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", seconds);
    return text;
}

} // namespace

std::string AssetBundleSceneLoader::persistentBasePath()
{
    return engine::AppPaths::DataDir() + "/AssetBundles";
}

std::string AssetBundleSceneLoader::persistentBaseUrl()
{
    return "file://" + persistentBasePath();
}

std::string AssetBundleSceneLoader::streamingBasePath()
{
    return engine::AppPaths::StreamingAssetsDir() + "/AssetBundles";
}

void AssetBundleSceneLoader::Awake()
{
    if (!CheckInstance())
        return;
    SceneInfo::SetBundleBasePaths(persistentBasePath(), streamingBasePath());
}

void AssetBundleSceneLoader::LoadLevelAsync(const SceneInfo& sceneInfo,
                                            std::shared_ptr<SceneManager::AssetBundleLoadInfo> loadInfo)
{
    // The routine takes its scene info by value, because the caller's reference may be gone by the
    // time the routine resumes after a wait.
    StartRoutine("LoadLevelRoutine", LoadLevelRoutine(sceneInfo, std::move(loadInfo)));
}

void AssetBundleSceneLoader::UnloadAssetBundle()
{
    if (!assetBundle)
        return;
    engine::Log::Info("Unload unused bundle");
    assetBundle->Unload(false);
    assetBundle.reset();
}

engine::Routine AssetBundleSceneLoader::LoadLevelRoutine(SceneInfo sceneInfo,
                                                         std::shared_ptr<SceneManager::AssetBundleLoadInfo> loadInfo)
{
    const std::string bundleName = sceneInfo.assetBundleName();
    const std::string url = sceneInfo.assetBundlePersistentUrl();
    // Unloading before the new load keeps two bundles from being held at once; it also means that
    // a failed load leaves none.
    UnloadAssetBundle();
    double started = engine::Time::time();
    engine::Log::Info("Start loading AssetBundle from " + url);
    const std::shared_ptr<engine::SceneBundleLoad> bundleLoad =
        engine::SceneBundle::LoadFromFileAsync(url, CACHE_VERSION);
    co_await engine::WaitFor(bundleLoad);
    if (bundleLoad->Failed())
    {
        // The failure is recorded before the done mark, so code waiting for done finds the reason
        // already there.
        loadInfo->SetFailed("scene bundle " + bundleName + ": " + bundleLoad->Error());
        loadInfo->SetDone();
        co_return;
    }
    assetBundle = bundleLoad->Bundle();
    engine::Log::Info("Loaded AssetBundle " + bundleName + " : " + Seconds(engine::Time::time() - started) + "s");

    engine::SceneLoader* scenes = engine::SceneLoader::CurrentOrNull();
    if (!scenes)
    {
        loadInfo->SetFailed("no scene loader");
        loadInfo->SetDone();
        co_return;
    }
    // The clock restarts here, so the second log time covers the scene load and any hold on its
    // activation, but not the bundle.
    started = engine::Time::time();
    const std::string levelName = sceneInfo.levelName();
    loadInfo->operation = scenes->LoadSceneAsync(levelName);
    // A positive duration holds back activation until it has dropped to zero. This routine never
    // lowers it, so whoever shares the load info must, or the wait does not end; a duration of 0
    // skips the hold.
    if (loadInfo->duration > 0.0f)
    {
        loadInfo->operation->allowSceneActivation = false;
        SceneManager::AssetBundleLoadInfo* held = loadInfo.get(); // this routine keeps it alive
        co_await engine::WaitWhile([held] { return held->duration > 0.0f; });
        loadInfo->operation->allowSceneActivation = true;
    }
    co_await engine::WaitFor(loadInfo->operation);
    if (!loadInfo->operation->HasError())
        engine::Log::Info("Loaded Level " + levelName + " : " + Seconds(engine::Time::time() - started) + "s");
    loadInfo->SetDone();
}
