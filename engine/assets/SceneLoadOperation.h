#pragma once

#include "engine/object/Scene.h"
#include "engine/runtime/Routine.h"

#include <memory>
#include <string>

namespace engine
{

// An asynchronous scene load. The scene loader reads the scene at the start of the next frame; it is then
// activated at the start of the first frame in which `allowSceneActivation` is set, and only then is the
// operation done. A load that fails is done at once, with its error set.
//
// In the activation frame the new objects get their creation and enable callbacks in the frame's first step and
// their first-frame callbacks before any per-frame callback. So whoever polls IsDone in a per-frame callback
// sees the load done after the new scene's first-frame callbacks have run: a sound they start would be cut by
// anything that stops sounds on seeing the load complete.
class SceneLoadOperation : public AsyncOperation
{
public:
    SceneLoadOperation(std::string sceneName, int buildIndex, std::string path)
        : _sceneName(std::move(sceneName)), _buildIndex(buildIndex), _path(std::move(path))
    {
    }

    bool IsDone() const override { return _done; }
    // 0 when asked, 0.9 once loaded and waiting for activation, 1 when done.
    float Progress() const { return _progress; }
    bool HasError() const { return !_error.empty(); }
    const std::string& Error() const { return _error; }
    const std::string& SceneName() const { return _sceneName; }
    int BuildIndex() const { return _buildIndex; }
    bool IsLoaded() const { return _scene != nullptr; }

    bool allowSceneActivation = true;

private:
    void Fail(std::string error)
    {
        _error = std::move(error);
        _scene.reset();
        _progress = 1.0f;
        _done = true;
    }

    std::string _sceneName;
    int _buildIndex = -1;
    std::string _path;
    std::unique_ptr<Scene> _scene; // loaded, not yet activated
    float _progress = 0.0f;
    bool _started = false;
    bool _done = false;
    std::string _error;

    friend class SceneLoader;
};

} // namespace engine
