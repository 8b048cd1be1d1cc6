#pragma once

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/TypeInfo.h"
#include "engine/runtime/Application.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <span>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace engine
{

class Transform;

// A live copy of `original` (a template or a scene object) named after it with "(Clone)" appended. Its
// creation and enable callbacks have run when this returns. References inside the copied hierarchy point into
// the copy. Without a parent the copy is a root of the active scene at the original's world placement; with
// one, it keeps the original's world placement when asked, else its local one.
GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr, bool worldPositionStays = false);
// The same, placed at a world position and rotation (under `parent` when given, keeping the original's local
// scale) before its creation callbacks run, so they see where it stands.
GameObject& Instantiate(const GameObject& original, glm::vec3 position, glm::quat rotation,
                        Transform* parent = nullptr);

template <typename T>
requires std::is_base_of_v<Component, T> T& Instantiate(const T& original, Transform* parent = nullptr,
                                                        bool worldPositionStays = false)
{
    const GameObject& source = original.GetGameObject();
    const auto components = source.Components();
    std::size_t index = 0;
    while (index < components.size() && components[index].get() != &original)
        ++index;
    GameObject& copy = Instantiate(source, parent, worldPositionStays);
    return static_cast<T&>(*copy.Components()[index]);
}

// Deferred to the end of the frame (or `seconds` of game time later); Refs read none after that.
void Destroy(Object& object, float seconds = 0.0f);
void DontDestroyOnLoad(GameObject& root);

namespace objects_detail
{
// Visits what finds see until `visit` returns true: components on active objects that are not being destroyed,
// first those that have had their creation callback (in creation order), then, during an activation, those of it
// still waiting for theirs (in the order they will get it).
template <typename Fn>
void VisitFindable(Fn&& visit)
{
    Application* app = Application::CurrentOrNull();
    if (!app)
        return;
    const auto findable = [](const Component* c)
    { return c && !c->IsDestroying() && c->GetGameObject().ActiveInHierarchy(); };
    for (Component* c : app->LiveComponents())
        if (findable(c) && visit(*c))
            return;
    for (const Ref<Component>& waking : app->WakingComponents())
        if (Component* c = waking.Get(); findable(c) && visit(*c))
            return;
}
} // namespace objects_detail

// Components on active objects, in a stable order (creation order). During the activation of a scene or a tree
// (its creation callbacks), also its components that have not been created yet.
template <typename T>
std::vector<T*> FindObjectsOfType()
{
    std::vector<T*> out;
    objects_detail::VisitFindable(
        [&](Component& c)
        {
            if (auto* t = dynamic_cast<T*>(&c))
                out.push_back(t);
            return false;
        });
    return out;
}

template <typename T>
T* FindObjectOfType()
{
    T* found = nullptr;
    objects_detail::VisitFindable([&](Component& c) { return (found = dynamic_cast<T*>(&c)) != nullptr; });
    return found;
}

// Every component that FindObjectsOfType sees that implements the interface I (any base class, not only
// components).
template <typename I>
std::vector<I*> FindObjects()
{
    return FindObjectsOfType<I>();
}

// An active object of the active or kept scene by name, or by "root/child" path.
GameObject* FindGameObject(std::string_view nameOrPath);
std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

// Calls the operation of that name on every component of the object whose class has it; others ignore it.
// Returns how many received it.
int SendMessage(GameObject& object, std::string_view operation);
template <typename A>
int SendMessage(GameObject& object, std::string_view operation, const A& argument)
{
    const ArgRef arg{typeid(A), &argument};
    int received = 0;
    if (!object.ActiveInHierarchy())
        return 0;
    for (std::size_t i = 0; i < object.Components().size(); ++i)
        received += CallOperation(*object.Components()[i], operation, std::span<const ArgRef>(&arg, 1)) ? 1 : 0;
    return received;
}

} // namespace engine
