#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

class GameObject;

// A loaded scene: its root objects in order. Objects of a scene get callbacks once it has been activated; a
// scene being built by a loader stays quiet until then.
class Scene
{
public:
    explicit Scene(std::string name, int buildIndex = -1);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return _name; }
    int BuildIndex() const { return _buildIndex; }
    const std::string& Path() const { return _path; }
    void SetPath(std::string path) { _path = std::move(path); }
    bool IsActivated() const { return _activated; }

    std::span<const std::unique_ptr<GameObject>> Roots() const { return _roots; }
    GameObject& CreateObject(std::string_view name);
    GameObject& AddRoot(std::unique_ptr<GameObject> object);
    // "root/child/grandchild"; the first root of that name wins.
    GameObject* Find(std::string_view path) const;

private:
    std::string _name;
    int _buildIndex = -1;
    std::string _path;
    bool _activated = false;
    std::vector<std::unique_ptr<GameObject>> _roots;

    friend class Application;
    friend class Transform;
    friend class Lifecycle;
};

} // namespace engine
