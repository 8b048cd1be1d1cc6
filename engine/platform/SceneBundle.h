#pragma once

#include "engine/runtime/Routine.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace engine
{

class SceneBundleLoad;
class ZipArchiveSource;

// A loaded scene bundle: a zip archive of scenes and the assets they use, mounted first in AssetFiles so its
// files resolve by resource path while it is loaded. Its manifest "bundle.json" names it and lists its scenes.
class SceneBundle
{
public:
    static constexpr const char* MANIFEST = "bundle.json";

    ~SceneBundle(); // unloads
    SceneBundle(const SceneBundle&) = delete;
    SceneBundle& operator=(const SceneBundle&) = delete;

    // Loads the bundle at a file:// URL (or an absolute path) on a worker thread; the load finishes, and the
    // bundle is mounted, when MainThreadQueue is next pumped after the archive was read. A missing, damaged or
    // already loaded bundle ends the load with an error. `cacheVersion` names the cached copy; a local file
    // is its own cache.
    static std::shared_ptr<SceneBundleLoad> LoadFromFileAsync(std::string url, std::uint32_t cacheVersion);

    const std::string& Name() const { return _name; }
    const std::string& Path() const { return _path; }
    const std::vector<std::string>& ScenePaths() const { return _scenes; } // resource paths
    bool HasScene(std::string_view levelName) const;                       // by file name without extension
    std::string ScenePathOf(std::string_view levelName) const;             // empty when not in the bundle
    bool IsLoaded() const { return _mounted; }

    // Unmounts the archive. Objects made from it keep what they hold either way: assets are shared and live
    // while they are used, so `unloadAllLoadedObjects` only drops this bundle's own references.
    void Unload(bool unloadAllLoadedObjects);

    // The resource path of a level's scene in a loaded bundle (the newest first), or empty: how the scene
    // loader finds a bundle's scene by name.
    static std::string FindLoadedScene(std::string_view levelName);

private:
    friend class SceneBundleLoad;
    SceneBundle() = default;
    // Reads and checks the archive and its manifest; any thread. Not mounted yet.
    static std::shared_ptr<SceneBundle> Open(const std::string& url, std::string& error);

    std::string _name;
    std::string _path;
    std::vector<std::string> _scenes;
    std::shared_ptr<ZipArchiveSource> _source;
    bool _mounted = false;
};

// The asynchronous load of a scene bundle; a routine can wait for it.
class SceneBundleLoad : public AsyncOperation, public std::enable_shared_from_this<SceneBundleLoad>
{
public:
    SceneBundleLoad(std::string url, std::uint32_t cacheVersion);
    ~SceneBundleLoad() override;
    SceneBundleLoad(const SceneBundleLoad&) = delete;
    SceneBundleLoad& operator=(const SceneBundleLoad&) = delete;

    bool IsDone() const override { return _done; }
    bool Failed() const { return _done && !_bundle; }
    const std::string& Error() const { return _error; }
    const std::string& Url() const { return _url; }
    std::uint32_t CacheVersion() const { return _cacheVersion; }
    std::shared_ptr<SceneBundle> Bundle() const { return _bundle; }

private:
    friend class SceneBundle;
    void Start();
    void Finish(std::shared_ptr<SceneBundle> bundle, std::string error); // main thread

    std::string _url;
    std::uint32_t _cacheVersion = 0;
    bool _done = false;
    std::string _error;
    std::shared_ptr<SceneBundle> _bundle;
    std::thread _worker;
};

} // namespace engine
