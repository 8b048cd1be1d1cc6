/*
 * Owns the root objects and resolves slash-separated paths from them; adding a root runs
 * Lifecycle::Adopted, so callbacks can fire before AddRoot returns.
 */
#include "engine/object/Scene.h"

#include "engine/object/GameObject.h"
#include "engine/object/Lifecycle.h"

namespace engine
{

Scene::Scene(std::string name, int buildIndex) : _name(std::move(name)), _buildIndex(buildIndex) {}

Scene::~Scene() = default;

GameObject& Scene::CreateObject(std::string_view name)
{
    return AddRoot(std::make_unique<GameObject>(name));
}

GameObject& Scene::AddRoot(std::unique_ptr<GameObject> object)
{
    GameObject& ref = *object;
    // Stored first, so callbacks run by Adopted already find the object among the roots.
    _roots.push_back(std::move(object));
    Lifecycle::Adopted(ref, this);
    return ref;
}

GameObject* Scene::Find(std::string_view path) const
{
    const std::size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (const auto& root : _roots)
    {
        if (root->Name() != head || root->IsDestroying())
            continue;
        if (slash == std::string_view::npos)
            return root.get();
        // When this root lacks the rest, the next root of the same name is tried.
        if (GameObject* found = root->FindChild(path.substr(slash + 1)))
            return found;
    }
    return nullptr;
}

} // namespace engine
