/*
 * Turns a scene name or build index into a live scene, either at once or through a queue. Unless
 * the caller gives a path, the name is looked up in the build list first and then among the asset
 * files. The file is read into a scene that stays inactive until it is handed to the application.
 * A queued request only records what to read; the per-frame step reads the waiting ones and hands
 * over at most one finished scene. Failed loads are logged and reach the caller as false or as a
 * failed operation.
 */
#include "engine/assets/SceneLoader.h"

#include "engine/assets/AssetFiles.h"
#include "engine/assets/SceneFile.h"
#include "engine/object/Scene.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"

namespace engine
{
namespace
{
SceneLoader* g_current = nullptr;
}

// Becomes the current loader and keeps the one before it, so that the destructor can put it back.
SceneLoader::SceneLoader(Application& app) : _app(app), _previous(g_current)
{
    order = -1000; // before any other system's first step, so the frame starts in the new scene
    std::string error;
    // A bad list is only a warning: Resolve can still find a scene by its file.
    if (!_list.Load(error))
        Log::RuntimeWarning(error);
    _app.AddSystem(*this);
    g_current = this;
}

SceneLoader::~SceneLoader()
{
    _app.RemoveSystem(*this);
    // A loader destroyed while a newer one is current leaves the newer one in place.
    if (g_current == this)
        g_current = _previous;
}

SceneLoader* SceneLoader::CurrentOrNull()
{
    return g_current;
}

bool SceneLoader::ReloadBuildList(std::string& error)
{
    return _list.Load(error);
}

// A scene of the build list wins over a file found by name. Its path is returned without checking
// that the file exists; a scene found only as a file leaves `index` negative.
bool SceneLoader::Resolve(std::string_view name, int& index, std::string& path, std::string& error) const
{
    index = _list.IndexOf(name);
    if (index >= 0)
    {
        path = _list.At(index)->path;
        return true;
    }
    // Not in the build list: a mounted bundle may bring it.
    path = SceneList::PathOf(name);
    if (!name.empty() && AssetFiles::IsSafePath(name) && AssetFiles::Exists(path))
        return true;
    return error = "no scene named " + std::string(name), false;
}

std::unique_ptr<Scene> SceneLoader::ReadScene(const std::string& name, int buildIndex, const std::string& path,
                                              std::string& error)
{
    auto scene = std::make_unique<Scene>(name, buildIndex);
    scene->SetPath(path);
    if (!SceneFile::Load(path, *scene, error))
        return nullptr;
    return scene;
}

bool SceneLoader::Activate(std::unique_ptr<Scene> scene)
{
    _app.ActivateScene(std::move(scene));
    return true;
}

bool SceneLoader::LoadScene(std::string_view name)
{
    int index = -1;
    std::string path;
    std::string error;
    std::unique_ptr<Scene> scene;
    if (Resolve(name, index, path, error))
        scene = ReadScene(std::string(name), index, path, error);
    // Null covers both an unknown name and an unreadable file, with the reason in `error`. The
    // active scene has not been touched at this point.
    if (!scene)
    {
        Log::RuntimeError("cannot load scene " + std::string(name) + ": " + error);
        return false;
    }
    return Activate(std::move(scene));
}

bool SceneLoader::LoadScene(int buildIndex)
{
    const SceneList::Entry* entry = _list.At(buildIndex);
    if (!entry)
    {
        Log::RuntimeError("cannot load scene " + std::to_string(buildIndex) + ": no such build index");
        return false;
    }
    return LoadScene(entry->name);
}

bool SceneLoader::LoadStartScene(std::string_view name)
{
    if (!name.empty())
        return LoadScene(name);
    if (_list.Count() == 0)
        return true; // nothing to start with: the empty scene stays
    return LoadScene(0);
}

// The returned operation is never queued, so callers get an object to inspect rather than null,
// and a failure cannot hold up the loads behind it.
std::shared_ptr<SceneLoadOperation> SceneLoader::Failed(std::string name, int index, std::string error)
{
    Log::RuntimeError("cannot load scene " + name + ": " + error);
    auto op = std::make_shared<SceneLoadOperation>(std::move(name), index, "");
    op->Fail(std::move(error));
    return op;
}

std::shared_ptr<SceneLoadOperation> SceneLoader::LoadSceneAsync(std::string_view name)
{
    int index = -1;
    std::string path;
    std::string error;
    if (!Resolve(name, index, path, error))
        return Failed(std::string(name), -1, error);
    auto op = std::make_shared<SceneLoadOperation>(std::string(name), index, path);
    _operations.push_back(op);
    return op;
}

std::shared_ptr<SceneLoadOperation> SceneLoader::LoadSceneAsync(std::string_view name, std::string path)
{
    if (name.empty() || !AssetFiles::IsSafePath(path) || !AssetFiles::Exists(path))
        return Failed(std::string(name), -1, "no scene file " + path);
    // The index comes from the name alone, so a listed scene keeps its build index even when read
    // from another path.
    auto op = std::make_shared<SceneLoadOperation>(std::string(name), _list.IndexOf(name), std::move(path));
    _operations.push_back(op);
    return op;
}

// Resolve accepts a listed name without looking for its file, hence the second check here.
bool SceneLoader::HasScene(std::string_view name) const
{
    int index = -1;
    std::string path;
    std::string error;
    return Resolve(name, index, path, error) && AssetFiles::Exists(path);
}

std::shared_ptr<SceneLoadOperation> SceneLoader::LoadSceneAsync(int buildIndex)
{
    const SceneList::Entry* entry = _list.At(buildIndex);
    if (!entry)
        return Failed(std::to_string(buildIndex), buildIndex, "no such build index");
    return LoadSceneAsync(entry->name);
}

void SceneLoader::BeforeFrame()
{
    // Every waiting load is read in the frame after it was asked; only the oldest may activate, so scenes
    // become live in the order they were asked for.
    for (const auto& op : _operations)
        if (!op->_started)
        {
            op->_started = true;
            std::string error;
            op->_scene = ReadScene(op->_sceneName, op->_buildIndex, op->_path, error);
            if (op->_scene)
                op->_progress = 0.9f;
            else
            {
                Log::RuntimeError("cannot load scene " + op->_sceneName + ": " + error);
                op->Fail(error);
            }
        }
    while (!_operations.empty())
    {
        // This copy keeps the operation alive after it is popped from the queue.
        const std::shared_ptr<SceneLoadOperation> op = _operations.front();
        // A finished load that may not activate yet blocks the ones behind it, which keeps the
        // order; they are already read and simply wait.
        if (!op->_done && !op->allowSceneActivation)
            break;
        _operations.pop_front();
        // A finished operation has nothing to activate, so the next one gets its chance in the
        // same frame.
        if (op->_done)
            continue;
        // Inside the frame the application takes it up straight after this step.
        Activate(std::move(op->_scene));
        op->_progress = 1.0f;
        op->_done = true;
        break; // one activation a frame: a second would unload the first before it ran
    }
}

std::string SceneLoader::ActiveSceneName() const
{
    return _app.ActiveScene().Name();
}

int SceneLoader::ActiveSceneIndex() const
{
    return _app.ActiveScene().BuildIndex();
}

} // namespace engine
