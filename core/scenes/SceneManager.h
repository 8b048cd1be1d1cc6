#pragma once

#include "core/base/SingletonBehaviour.h"
#include "core/scenes/SceneInfoObject.h"
#include "engine/object/Ref.h"
#include "engine/runtime/HandlerList.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{
class SceneLoadOperation;
}

class AssetBundleSceneLoader;

// The one gate for scene changes after the first: one load at a time, from the package or from the scene's bundle,
// with an optional hold of the new scene's activation while the old scene's out-animation finishes.
class SceneManager : public SingletonBehaviour<SceneManager>
{
    ENGINE_TYPE(SceneManager, SingletonBehaviour<SceneManager>)
public:
    // A level asked for by name has index 0; one asked for by index has no name.
    struct Level
    {
        std::string name;
        int index = 0;
        static void DescribeRecord(engine::RecordBuilder<Level>& record);
        friend bool operator==(const Level&, const Level&) = default;
    };

    enum class RequestResult
    {
        Success = 0,
        AlreadyLoading = 1,
        InvalidRequest = 2
    };

    // Failure: the scene or its bundle could not be loaded; the old scene stays.
    enum class LoadResult
    {
        Success = 0,
        Failure = 1
    };

    using OnLoad = std::function<void(Level, LoadResult)>;

    struct LoadRequest
    {
        Level level;
        OnLoad onLoad;
        float duration = 0.0f; // seconds the new scene's activation is held
    };

    // The running load.
    struct LoadInfo
    {
        virtual ~LoadInfo() = default;
        Level level;
        OnLoad onLoad;
        float duration = 0.0f; // counted down while the activation is held
        std::shared_ptr<engine::SceneLoadOperation> operation;

        // Also true when there is no operation.
        virtual bool IsDone() const;
        // Done without a loaded scene, with the reason.
        virtual bool HasFailed() const;
        std::string Error() const;
        void SetFailed(std::string reason);

    protected:
        bool _failed = false;
        std::string _error;
    };

    // A load through a scene bundle: the bundle loader says when it is done.
    struct AssetBundleLoadInfo : LoadInfo
    {
        bool done = false;
        bool IsDone() const override { return done; }
        void SetDone() { done = true; }
    };

    using SceneEvent = engine::HandlerList<Level>;

    static constexpr const char* HyperSuffix = "_hyper";
    static constexpr std::size_t RANDOM_HISTORY_SIZE = 5;

    std::shared_ptr<LoadInfo> currentLoad;
    std::shared_ptr<SceneInfoObject> sceneInfoObj;
    SceneEvent onLoadStart;
    SceneEvent onLoadComplete;
    engine::Ref<AssetBundleSceneLoader> assetBundleLoader;
    // Written by the tool bar's random change: at most RANDOM_HISTORY_SIZE names, oldest first.
    std::vector<std::string> randomLevelHistory;

    const Level& currentLevel() const { return _currentLevel; }
    const Level& prevLevel() const { return _prevLevel; }
    const SceneInfoObject* SceneInfo() const { return sceneInfoObj.get(); }
    SceneEvent& OnLoadStart() { return onLoadStart; }
    SceneEvent& OnLoadComplete() { return onLoadComplete; }
    bool isLoading() const { return currentLoad != nullptr; }

    // Null: InvalidRequest.
    RequestResult LoadLevelAsync(const LoadRequest* request);
    RequestResult LoadLevelAsync(const LoadRequest& request) { return LoadLevelAsync(&request); }
    RequestResult LoadLevelAsync(std::string levelName, OnLoad onLoad);
    RequestResult LoadLevelAsync(std::string levelName, int levelIndex, OnLoad onLoad);
    RequestResult LoadLevelAsync(int levelIndex, OnLoad onLoad);

    const ::SceneInfo* GetSceneInfo(std::string_view sceneName) const;
    const ::SceneInfo* GetCurrentSceneInfo() const;

    static bool IsHyperScene(std::string_view sceneName);
    static std::string GetHyperSceneName(std::string_view normalSceneName);
    static std::string GetNormalSceneName(std::string_view hyperSceneName);

    bool destroyObject() const override { return true; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    static Level LoadedLevel();
    void CompleteLoad();
    void FailLoad();

    Level _currentLevel;
    Level _prevLevel;
    // The request that takes the child back to the level it is in after a failed load; not retried itself.
    bool _returning = false;
};
