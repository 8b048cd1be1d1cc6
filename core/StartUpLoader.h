#pragma once

#include "engine/object/Behaviour.h"
#include "engine/runtime/Routine.h"

#include <string>
#include <vector>

namespace engine
{
class SceneList;
}

// The first scene's way on: once the managers of the run are up, loads the first of `nextScenes` that the build
// list holds, else the scene after its own.
class StartUpLoader : public engine::Behaviour
{
    ENGINE_TYPE(StartUpLoader, engine::Behaviour)
public:
    std::vector<std::string> nextScenes{"Top", "Select"};

    // Empty when the list offers nothing to go on to.
    static std::string ChooseNextScene(const engine::SceneList& list, int ownIndex,
                                       const std::vector<std::string>& preferred);

protected:
    void Start() override;

private:
    engine::Routine LoadNext();
};
