#pragma once

#include "core/SceneInfo.h"
#include "core/SceneManager.h"
#include "core/SingletonBehaviour.h"
#include "engine/runtime/Routine.h"

#include <memory>
#include <string>

namespace engine
{
class SceneBundle;
}

// Loads a scene from its scene bundle in the data folder, keeping at most one bundle loaded. Its template keeps it
// across scene loads, so a load that spans the activation of the new scene runs on.
class AssetBundleSceneLoader : public SingletonBehaviour<AssetBundleSceneLoader>
{
    ENGINE_TYPE(AssetBundleSceneLoader, SingletonBehaviour<AssetBundleSceneLoader>)
public:
    static constexpr std::uint32_t CACHE_VERSION = 1;

    std::shared_ptr<engine::SceneBundle> assetBundle; // the bundle loaded last, or none

    // The data folder's and the package's "AssetBundles" folders; the catalogue's bundle paths are built on them.
    static std::string persistentBasePath();
    static std::string persistentBaseUrl();
    static std::string streamingBasePath();
    static std::string streamingBaseUrl() { return streamingBasePath(); }

    // Starts LoadLevelRoutine; `loadInfo` is done, or failed, when the scene is live or cannot be.
    void LoadLevelAsync(const SceneInfo& sceneInfo, std::shared_ptr<SceneManager::AssetBundleLoadInfo> loadInfo);
    // Unmounts the loaded bundle; what was made from it stays.
    void UnloadAssetBundle();

protected:
    void Awake() override;

private:
    engine::Routine LoadLevelRoutine(SceneInfo sceneInfo, std::shared_ptr<SceneManager::AssetBundleLoadInfo> loadInfo);
};
