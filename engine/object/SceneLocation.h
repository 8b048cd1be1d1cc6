#pragma once

#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"

#include <string>

namespace engine
{

// How warnings name an object: its scene file (when it came from one) and its path in the scene.
inline std::string SceneLocation(const GameObject& object)
{
    const Scene* scene = object.GetScene();
    if (scene && !scene->Path().empty())
        return scene->Path() + ": " + object.Path();
    return object.Path();
}

} // namespace engine
