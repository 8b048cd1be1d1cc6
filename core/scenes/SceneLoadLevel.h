#pragma once

#include "engine/object/Behaviour.h"

#include <string>

// A button's way to another scene: asks the scene manager for `tgtScene` at once.
class SceneLoadLevel : public engine::Behaviour
{
    ENGINE_TYPE(SceneLoadLevel, engine::Behaviour)
public:
    std::string tgtScene;

    void SelectScene();
};
