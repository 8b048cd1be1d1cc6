#pragma once

#include "engine/assets/SceneList.h"
#include "engine/assets/SceneLoadOperation.h"
#include "engine/runtime/FrameSystem.h"

#include <deque>
#include <memory>
#include <string>
#include <string_view>

namespace engine
{

class Application;
class Scene;

// Loads scenes of the build list (or any "Scenes/NAME.json" a mounted bundle brings) and makes them live.
// One exists beside the application, registered as its frame system for the frame's first step; it must not
// outlive the application. The loaded scene's name and build index are the application's active scene's.
class SceneLoader : public FrameSystem
{
public:
    explicit SceneLoader(Application& app);
    ~SceneLoader() override;
    SceneLoader(const SceneLoader&) = delete;
    SceneLoader& operator=(const SceneLoader&) = delete;

    static SceneLoader* CurrentOrNull();

    const SceneList& BuildList() const { return _list; }
    bool ReloadBuildList(std::string& error);

    // Synchronous: reads the scene now and activates it (inside a frame: at the start of the next one).
    // False, with a logged error, when the scene is unknown or its file is bad.
    bool LoadScene(std::string_view name);
    bool LoadScene(int buildIndex);
    // The named scene, or the build list's first when `name` is empty (the application's start).
    bool LoadStartScene(std::string_view name);

    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(std::string_view name);
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(int buildIndex);
    // The level's scene read from `path`, a resource path (a mounted bundle's own copy of the scene, say).
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(std::string_view name, std::string path);
    // Whether the build list or a mounted source has a scene of that name.
    bool HasScene(std::string_view name) const;

    std::string ActiveSceneName() const;
    int ActiveSceneIndex() const;

    // Reads a scene file into a scene that is not live yet.
    static std::unique_ptr<Scene> ReadScene(const std::string& name, int buildIndex, const std::string& path,
                                            std::string& error);

    void BeforeFrame() override;

private:
    bool Resolve(std::string_view name, int& index, std::string& path, std::string& error) const;
    bool Activate(std::unique_ptr<Scene> scene);
    std::shared_ptr<SceneLoadOperation> Failed(std::string name, int index, std::string error);

    Application& _app;
    SceneList _list;
    std::deque<std::shared_ptr<SceneLoadOperation>> _operations; // activated in the order asked
    SceneLoader* _previous = nullptr;
};

} // namespace engine
