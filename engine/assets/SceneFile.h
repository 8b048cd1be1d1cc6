#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine
{

class GameObject;
class Scene;

// Reads scene and template files (docs/scene-format.md): objects with their transforms, components, field values
// and children; references by path within the file; assets by resource path. A file that cannot be read or is
// not valid JSON fails as a whole; a bad object, component or field is logged (file, object path, problem) and
// left out or at its default while the rest loads.
class SceneFile
{
public:
    // Adds the file's objects to `scene`, which must not have been activated yet.
    static bool Load(std::string_view path, Scene& scene, std::string& error);
    static bool Parse(std::string_view bytes, std::string_view file, Scene& scene, std::string& error);

    // A template: the file's one root object with its children, outside any scene (instantiate it to use it).
    static std::unique_ptr<GameObject> LoadTemplate(std::string_view path, std::string& error);
    static std::unique_ptr<GameObject> ParseTemplate(std::string_view bytes, std::string_view file, std::string& error);
};

} // namespace engine
