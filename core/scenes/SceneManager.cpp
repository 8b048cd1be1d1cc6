/*
 * Runs scene changes one at a time around currentLoad. A request fills it, tells the onLoadStart
 * listeners and starts the bundle loader or the engine's loader; Update polls it and ends it
 * through CompleteLoad or FailLoad, which clear it. A loader missing at the start is recorded in
 * the load, so the caller still gets Success and hears of the failure through onLoad in a later
 * Update. After a failure the current level is requested once more, and _returning stops a second
 * failure from repeating that.
 */
#include "core/scenes/SceneManager.h"

#include "core/scenes/AssetBundleSceneLoader.h"
#include "engine/assets/SceneLoader.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Scene.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"

ENGINE_DEFINE_TYPE(SceneManager)

void SceneManager::Level::DescribeRecord(engine::RecordBuilder<Level>& record)
{
    record.Field("name", &Level::name).Field("index", &Level::index);
}

void SceneManager::Describe(engine::TypeBuilder<SceneManager>& type)
{
    type.Field("sceneInfoObj", &SceneManager::sceneInfoObj)
        .Field("onLoadStart", &SceneManager::onLoadStart)
        .Field("onLoadComplete", &SceneManager::onLoadComplete);
}

bool SceneManager::LoadInfo::IsDone() const
{
    return _failed || !operation || operation->IsDone();
}

bool SceneManager::LoadInfo::HasFailed() const
{
    return _failed || (operation && operation->HasError());
}

std::string SceneManager::LoadInfo::Error() const
{
    if (!_error.empty())
        return _error;
    return operation ? operation->Error() : std::string();
}

void SceneManager::LoadInfo::SetFailed(std::string reason)
{
    _failed = true;
    _error = std::move(reason);
}

void SceneManager::Awake()
{
    // A surplus instance leaves here, before it can be kept across loads.
    if (!CheckInstance())
        return;
    engine::GameObject& self = GetGameObject();
    if (!self.Parent())
        engine::DontDestroyOnLoad(self);
    // The opening scene did not come through a request, so it is read from the engine; FailLoad
    // needs it as the level to go back to.
    _currentLevel = LoadedLevel();
}

void SceneManager::Start()
{
    assetBundleLoader.Reset(AssetBundleSceneLoader::Instance());
}

SceneManager::Level SceneManager::LoadedLevel()
{
    const engine::Scene& scene = engine::Application::Current().ActiveScene();
    return Level{scene.Name(), scene.BuildIndex()};
}

SceneManager::RequestResult SceneManager::LoadLevelAsync(const LoadRequest* request)
{
    if (!request)
        return RequestResult::InvalidRequest;
    if (currentLoad)
        return RequestResult::AlreadyLoading;
    // Index 0 is valid without a name, so only an empty name with a negative index is turned away.
    if (request->level.name.empty() && request->level.index < 0)
    {
        engine::Log::Error("SceneManager: a load request names no level and no valid index");
        return RequestResult::InvalidRequest;
    }

    // The catalogue is searched by name, so a request by index alone normally finds no entry and
    // goes to the engine's loader.
    const ::SceneInfo* info = GetSceneInfo(request->level.name);
    const bool throughBundle = sceneInfoObj && sceneInfoObj->useAssetBundle && info && info->isAssetBundle;
    std::shared_ptr<AssetBundleLoadInfo> bundleLoad;
    if (throughBundle)
        currentLoad = bundleLoad = std::make_shared<AssetBundleLoadInfo>();
    else
        currentLoad = std::make_shared<LoadInfo>();
    currentLoad->level = request->level;
    currentLoad->onLoad = request->onLoad;
    currentLoad->duration = request->duration;

    // currentLoad is already set, so a request made by a listener gets AlreadyLoading.
    onLoadStart.Invoke(request->level);
    _prevLevel = _currentLevel;
    if (!currentLoad)
        return RequestResult::Success; // a listener's doing; nothing left to start

    if (throughBundle)
    {
        if (!assetBundleLoader)
            assetBundleLoader.Reset(AssetBundleSceneLoader::Instance());
        // SetFailed alone does not end a bundle load, whose IsDone reads only `done`. With no
        // loader, Update's check for a missing one sets `done` and puts its own reason in place of
        // this one.
        if (AssetBundleSceneLoader* loader = assetBundleLoader.Get())
            loader->LoadLevelAsync(*info, bundleLoad);
        else
            bundleLoad->SetFailed("no scene bundle loader");
        return RequestResult::Success;
    }

    engine::SceneLoader* loader = engine::SceneLoader::CurrentOrNull();
    if (!loader)
    {
        currentLoad->SetFailed("no scene loader");
        return RequestResult::Success;
    }
    // A name wins over an index, which is why the overload taking just a name can pass 0.
    const Level& level = currentLoad->level;
    currentLoad->operation =
        level.name.empty() ? loader->LoadSceneAsync(level.index) : loader->LoadSceneAsync(level.name);
    // Holds the finished scene back until Update has counted the duration down.
    if (currentLoad->duration > 0.0f)
        currentLoad->operation->allowSceneActivation = false;
    return RequestResult::Success;
}

SceneManager::RequestResult SceneManager::LoadLevelAsync(std::string levelName, OnLoad onLoad)
{
    return LoadLevelAsync(std::move(levelName), 0, std::move(onLoad));
}

SceneManager::RequestResult SceneManager::LoadLevelAsync(std::string levelName, int levelIndex, OnLoad onLoad)
{
    const LoadRequest request{Level{std::move(levelName), levelIndex}, std::move(onLoad), 0.0f};
    return LoadLevelAsync(&request);
}

SceneManager::RequestResult SceneManager::LoadLevelAsync(int levelIndex, OnLoad onLoad)
{
    return LoadLevelAsync(std::string(), levelIndex, std::move(onLoad));
}

void SceneManager::Update()
{
    if (!currentLoad)
        return;
    if (currentLoad->duration > 0.0f)
    {
        // With 0.5 seconds and frames of 0.2, the rest is 0.3, 0.1, then -0.1, and the third frame
        // releases the scene. The outer test then fails, so the release happens once.
        currentLoad->duration -= engine::Time::deltaTime();
        if (currentLoad->duration <= 0.0f && currentLoad->operation)
            currentLoad->operation->allowSceneActivation = true;
    }
    // The bundle loader's routine ends with its object; without it the load would never end.
    if (auto* bundleLoad = dynamic_cast<AssetBundleLoadInfo*>(currentLoad.get());
        bundleLoad && !bundleLoad->done && !assetBundleLoader)
    {
        bundleLoad->SetFailed("the scene bundle loader is gone");
        bundleLoad->SetDone();
    }
    if (!currentLoad->IsDone())
        return;
    if (currentLoad->HasFailed())
        FailLoad();
    else
        CompleteLoad();
}

void SceneManager::CompleteLoad()
{
    // The load stays current through the callback and the listeners, so requests they make are refused.
    const std::shared_ptr<LoadInfo> load = currentLoad;
    // Runs before _currentLevel changes: the callback still sees the old level there, while the
    // onLoadComplete listeners see the new one.
    if (load->onLoad)
        load->onLoad(load->level, LoadResult::Success);
    // Read from the active scene, so a level asked for by index gets its name too.
    _currentLevel = LoadedLevel();
    onLoadComplete.Invoke(load->level);
    currentLoad.reset();
    _returning = false;
}

void SceneManager::FailLoad()
{
    const std::shared_ptr<LoadInfo> load = currentLoad;
    const std::string what =
        load->level.name.empty() ? "index " + std::to_string(load->level.index) : "\"" + load->level.name + "\"";
    engine::Log::Error("SceneManager: cannot load the level " + what + ": " + load->Error());
    if (load->onLoad)
        load->onLoad(load->level, LoadResult::Failure);
    // Must be cleared before the request below, which would otherwise be refused as
    // AlreadyLoading.
    currentLoad.reset();
    if (_returning)
    {
        _returning = false;
        engine::Log::Error("SceneManager: staying in the level \"" + _currentLevel.name + "\"");
        return;
    }
    // Back to a fresh copy of the level the child is in, as though it had been asked for.
    _returning = true;
    // Puts the level in the form of a request by name; a level without a name keeps its index.
    const Level back = _currentLevel.name.empty() ? _currentLevel : Level{_currentLevel.name, 0};
    if (LoadLevelAsync(back.name, back.index, nullptr) != RequestResult::Success)
        _returning = false;
}

const SceneInfo* SceneManager::GetSceneInfo(std::string_view sceneName) const
{
    return sceneInfoObj ? sceneInfoObj->FindSceneInfo(sceneName) : nullptr;
}

const SceneInfo* SceneManager::GetCurrentSceneInfo() const
{
    // Asks the engine rather than _currentLevel, which is still the old level while a load's
    // callback runs.
    return GetSceneInfo(LoadedLevel().name);
}

bool SceneManager::IsHyperScene(std::string_view sceneName)
{
    return sceneName.ends_with(HyperSuffix);
}

std::string SceneManager::GetHyperSceneName(std::string_view normalSceneName)
{
    // Appends without looking: a name that already ends in the suffix gets it twice.
    return std::string(normalSceneName) + HyperSuffix;
}

std::string SceneManager::GetNormalSceneName(std::string_view hyperSceneName)
{
    std::string name(hyperSceneName);
    const std::string_view suffix = HyperSuffix;
    // Removes the suffix wherever it stands, not just at the end as IsHyperScene tests:
    // "Farm_hyper_b" gives "Farm_b". The search goes on from the cut, so nothing before it is
    // looked at again.
    for (std::size_t at = name.find(suffix); at != std::string::npos; at = name.find(suffix, at))
        name.erase(at, suffix.size());
    return name;
}
