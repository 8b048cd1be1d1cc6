#pragma once

#include "core/base/SingletonBehaviour.h"
#include "core/scenes/SceneInfo.h"
#include "core/scenes/SceneManager.h"
#include "engine/runtime/Routine.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine
{
class SceneBundle;
}

// Keeps the data folder's scene bundles current and loads a scene from its bundle, keeping at most one bundle
// loaded. Its template keeps it across scene loads, so a load that spans the activation of the new scene runs on.
class AssetBundleSceneLoader : public SingletonBehaviour<AssetBundleSceneLoader>
{
    ENGINE_TYPE(AssetBundleSceneLoader, SingletonBehaviour<AssetBundleSceneLoader>)
public:
    static constexpr std::uint32_t CACHE_VERSION = 1;
    // The failure dialog's buttons when it offers a retry: try again, or close and use the menu.
    static std::vector<std::string> RetryButtonLabels();

    // One update run: the entries to fetch, whether a failure offers a retry, and what to call once done.
    struct ExecuteRequest
    {
        std::vector<SceneInfo> assetBundleInfos;
        bool needRetry = false;
        std::function<void()> onFinish;
    };

    std::shared_ptr<engine::SceneBundle> assetBundle; // the bundle loaded last, or none
    std::shared_ptr<ExecuteRequest> retryRequest;     // run again from the frame after it was set
    std::string s3BucketName;
    int s3Timeout = 180; // seconds one download may take

    const SceneInfoObject* sceneInfo() const; // the scene manager's catalogue, or none

    // The top menu's check at each start: fetch every missing bundle, offering a retry on failure.
    void ExecuteAssetBundleUpdate(std::function<void()> onFinish = {});
    // Ignored while another run is under way.
    void ExecuteAssetBundleUpdate(std::shared_ptr<ExecuteRequest> request);
    // The catalogue's bundle entries whose current bundle file is not in the data folder, in catalogue order. A file
    // there that is not whole is deleted on the way and its entry counts as missing.
    std::vector<SceneInfo> FindScenesNeedUpdateAssetBundle();
    // True when the data folder holds the entry's bundle whole: it opens as an archive and matches the catalogue's
    // digest. A file that fails is deleted with one warning, to be fetched again. A passed check is remembered for
    // the file's size and modification time, so the next load costs nothing.
    bool PersistentBundleReady(const SceneInfo& info);
    bool isUpdating() const { return _updating; }

    // Fetches the entries one after another, stopping at the first failure; `onResult` gets true when all are in.
    engine::Routine UpdateAssetBundle(std::vector<SceneInfo> infos, std::function<void(bool)> onResult);
    // Copies the entry's bundle from the package or downloads it; the file appears at its path only when it is
    // whole and matches the catalogue's digest.
    engine::Routine DownloadAssetBundle(SceneInfo info, std::function<void(bool)> onSingleResult);

    // The data folder's and the package's "AssetBundles" folders; the catalogue's bundle paths are built on them.
    static std::string persistentBasePath();
    static std::string persistentBaseUrl();
    static std::string streamingBasePath();
    static std::string streamingBaseUrl() { return streamingBasePath(); }

    // Starts LoadLevelRoutine; `loadInfo` is done, or failed, when the scene is live or cannot be. The level plays
    // from its bundle when the data folder holds it whole, else from the package when the package has the level;
    // a level only a bundle brings is fetched first, with the update's dialogs.
    void LoadLevelAsync(const SceneInfo& sceneInfo, std::shared_ptr<SceneManager::AssetBundleLoadInfo> loadInfo);
    // Unmounts the loaded bundle; what was made from it stays.
    void UnloadAssetBundle();

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Routine LoadLevelRoutine(SceneInfo sceneInfo, std::shared_ptr<SceneManager::AssetBundleLoadInfo> loadInfo);
    // Reads the level's scene (from `scenePath` when given, else where the scene loader finds it) and activates
    // it once the request's hold has run down.
    engine::Routine LoadAndActivate(std::string levelName, std::string scenePath,
                                    std::shared_ptr<SceneManager::AssetBundleLoadInfo> loadInfo);
    static bool PackageHasScene(const std::string& levelName);
    engine::Routine CopyAssetBundle(SceneInfo info, std::function<void(bool)> onSingleResult);
    engine::Routine FetchAssetBundleFromStorage(SceneInfo info, std::function<void(bool)> onSingleResult);
    void OnUpdateResult(const std::shared_ptr<ExecuteRequest>& request, bool success);
    bool AnswerPending(); // the failure dialog is up and has not been answered

    // The stamp of a data-folder bundle that passed its check.
    struct CheckedBundle
    {
        std::uintmax_t size = 0;
        std::filesystem::file_time_type modified;
        bool operator==(const CheckedBundle&) const = default;
    };

    bool _updating = false;
    std::string _failure; // why the running update's last fetch failed
    bool _awaitingAnswer = false;
    std::int64_t _retryStoredFrame = -1;
    std::map<std::string, CheckedBundle> _checkedBundles; // by path
};
