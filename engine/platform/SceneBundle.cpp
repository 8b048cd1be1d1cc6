/*
 * Loads zip scene bundles on a worker thread and tells which loaded bundle holds a scene. The
 * worker opens the archive and checks its manifest, then posts the result to MainThreadQueue,
 * where Finish mounts the archive and enters the bundle in g_loaded. Lookups search that list
 * under g_loadedMutex until Unload, which the destructor also calls, takes the bundle out. The
 * list holds raw pointers and keeps no bundle alive.
 */
#include "engine/platform/SceneBundle.h"

#include "engine/assets/AssetFiles.h"
#include "engine/platform/AppPaths.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/ZipArchiveSource.h"
#include "engine/runtime/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <mutex>

namespace engine
{

namespace
{

std::mutex g_loadedMutex;
std::vector<const SceneBundle*> g_loaded;

bool IsLoadedPath(const std::string& path)
{
    const std::lock_guard lock(g_loadedMutex);
    return std::any_of(g_loaded.begin(), g_loaded.end(), [&](const SceneBundle* b) { return b->Path() == path; });
}

} // namespace

std::shared_ptr<SceneBundleLoad> SceneBundle::LoadFromFileAsync(std::string url, std::uint32_t cacheVersion)
{
    auto load = std::make_shared<SceneBundleLoad>(std::move(url), cacheVersion);
    load->Start();
    return load;
}

std::string SceneBundle::FindLoadedScene(std::string_view levelName)
{
    const std::lock_guard lock(g_loadedMutex);
    for (auto it = g_loaded.rbegin(); it != g_loaded.rend(); ++it)
        if (std::string path = (*it)->ScenePathOf(levelName); !path.empty())
            return path;
    return {};
}

SceneBundle::~SceneBundle()
{
    Unload(false);
}

bool SceneBundle::HasScene(std::string_view levelName) const
{
    return !ScenePathOf(levelName).empty();
}

std::string SceneBundle::ScenePathOf(std::string_view levelName) const
{
    // The stem drops the folders and the last extension, so "scenes/Level1.json" answers to
    // "Level1". With two equal stems the first in manifest order wins.
    for (const std::string& scene : _scenes)
        if (std::filesystem::path(scene).stem() == levelName)
            return scene;
    return {};
}

void SceneBundle::Unload(bool unloadAllLoadedObjects)
{
    (void)unloadAllLoadedObjects;
    // A bundle that Finish refused was never mounted and has nothing to undo. The same check lets
    // the destructor run after an explicit Unload.
    if (!_mounted)
        return;
    AssetFiles::Unmount(*_source);
    _mounted = false;
    const std::lock_guard lock(g_loadedMutex);
    std::erase(g_loaded, this);
}

SceneBundleLoad::SceneBundleLoad(std::string url, std::uint32_t cacheVersion)
    : _url(std::move(url)), _cacheVersion(cacheVersion)
{
}

SceneBundleLoad::~SceneBundleLoad()
{
    // Destroying a joinable std::thread ends the program, so dropping the last reference waits
    // here until the archive has been read.
    if (_worker.joinable())
        _worker.join();
}

std::shared_ptr<SceneBundle> SceneBundle::Open(const std::string& url, std::string& error)
{
    const std::string path = AppPaths::PathOfFileUrl(url);
    std::shared_ptr<ZipArchiveSource> source;
    std::string manifest;
    std::error_code ec;
    // `error` doubles as the success flag after this chain, so it must arrive empty.
    if (path.empty())
        error = "scene bundle " + url + ": only local file URLs are loaded";
    else if (!std::filesystem::is_regular_file(path, ec))
        error = "scene bundle " + path + " does not exist";
    else if (!(source = ZipArchiveSource::Open(path, error)))
        error = "scene bundle " + path + " is damaged: " + error;
    else if (!source->Read(MANIFEST, manifest, error))
        error = "scene bundle " + path + " has no readable " + MANIFEST;
    if (!error.empty())
        return nullptr;

    // With exceptions off, malformed text gives a discarded value, which fails the is_object test
    // below.
    const auto json = nlohmann::json::parse(manifest, nullptr, false);
    const auto scenes = json.is_object() ? json.find("scenes") : json.end();
    if (!json.is_object() || !json.contains("name") || !json["name"].is_string() || scenes == json.end() ||
        !scenes->is_array())
    {
        error = "scene bundle " + path + ": " + MANIFEST + " lacks its name or scene list";
        return nullptr;
    }
    std::shared_ptr<SceneBundle> bundle(new SceneBundle());
    bundle->_name = json["name"].get<std::string>();
    bundle->_path = path;
    // A listed scene that the archive lacks is skipped without an error.
    for (const auto& scene : *scenes)
        if (scene.is_string() && source->Exists(scene.get<std::string>()))
            bundle->_scenes.push_back(scene.get<std::string>());
    bundle->_source = std::move(source);
    return bundle;
}

void SceneBundleLoad::Start()
{
    // Captures a weak pointer because a strong one could be released last on the worker, whose
    // thread would then join itself. weak_from_this needs a load already owned by a shared_ptr, as
    // LoadFromFileAsync arranges.
    _worker = std::thread(
        [weak = weak_from_this(), url = _url]
        {
            std::string error;
            std::shared_ptr<SceneBundle> bundle = SceneBundle::Open(url, error);
            MainThreadQueue::Post(
                [weak, bundle = std::move(bundle), error = std::move(error)]() mutable
                {
                    if (auto self = weak.lock())
                        self->Finish(std::move(bundle), std::move(error));
                });
        });
}

void SceneBundleLoad::Finish(std::shared_ptr<SceneBundle> bundle, std::string error)
{
    // Checked here and not in Open: two loads of one file may be read side by side, but they
    // finish one after the other, so the second sees the first.
    if (bundle && IsLoadedPath(bundle->_path))
    {
        error = "scene bundle " + bundle->_path + " is already loaded";
        bundle.reset();
    }
    if (bundle)
    {
        AssetFiles::Mount(bundle->_source, true);
        bundle->_mounted = true;
        const std::lock_guard lock(g_loadedMutex);
        g_loaded.push_back(bundle.get());
        _bundle = std::move(bundle);
    }
    else
    {
        _error = std::move(error);
        Log::RuntimeError(_error);
    }
    // Set last, so a finished load already has its bundle or its error.
    _done = true;
}

} // namespace engine
