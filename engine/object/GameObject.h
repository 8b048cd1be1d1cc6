#pragma once

#include "engine/object/Component.h"
#include "engine/object/Object.h"
#include "engine/object/TypeFwd.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

class CloneContext;
class Component;
class Scene;
class Transform;

// An object of a scene: a name, tag, layer, active flag, its transform and its other components in order, and
// its children. An object outside any scene (a template) gets no callbacks.
class GameObject final : public Object
{
    ENGINE_TYPE(GameObject, Object)
public:
    explicit GameObject(std::string_view name = "GameObject");
    ~GameObject() override;

    // A new root object of the active scene (or a child of `parent`), live at once.
    static GameObject& Create(std::string_view name, Transform* parent = nullptr);

    Transform& GetTransform() const { return *_transform; }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string_view tag) { _tag = tag; }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    int Layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);
    Scene* GetScene() const { return _scene; }
    bool IsLive() const; // in a scene that has been activated

    // Creation and enable callbacks run inside the call when the object is live and active, so the caller
    // can set fields right after; fields set before a scene activates are in place for them.
    template <typename T>
    T& AddComponent()
    {
        auto owned = std::make_unique<T>();
        T& ref = *owned;
        Attach(std::move(owned));
        return ref;
    }
    Component& AddComponent(std::unique_ptr<Component> component);

    std::span<const std::unique_ptr<Component>> Components() const { return _components; }
    Component* GetComponent(const TypeInfo& type) const;
    template <typename T>
    T* GetComponent() const
    {
        for (const auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()))
                return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const
    {
        std::vector<T*> out;
        for (const auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()))
                out.push_back(t);
        return out;
    }
    // This object first, then its ancestors.
    template <typename T>
    T* GetComponentInParent() const
    {
        for (const GameObject* o = this; o; o = o->_parent)
            if (T* t = o->GetComponent<T>())
                return t;
        return nullptr;
    }
    // This object first, then descendants depth first; inactive ones only when asked.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const
    {
        if (!includeInactive && !_activeInHierarchy)
            return nullptr;
        if (T* t = GetComponent<T>())
            return t;
        for (const auto& child : _children)
            if (T* t = child->GetComponentInChildren<T>(includeInactive))
                return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const
    {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }

    // Hierarchy (Transform offers the same with placement).
    GameObject* Parent() const { return _parent; }
    std::size_t ChildCount() const { return _children.size(); }
    GameObject* Child(std::size_t index) const { return index < _children.size() ? _children[index].get() : nullptr; }
    GameObject* FindChild(std::string_view path) const; // "a/b/c" below this object
    // Takes a new child at the end, keeping its local placement (used to build scenes and templates).
    GameObject& AddChild(std::unique_ptr<GameObject> child);
    std::string Path() const; // "root/child/..." from the scene root

    // A copy outside any scene, with every field copied and references inside it remapped.
    static std::unique_ptr<GameObject> CloneDetached(const GameObject& original);

private:
    static std::unique_ptr<GameObject> CloneStructure(const GameObject& original, CloneContext& context);
    static void CopyFields(const GameObject& original, GameObject& copy, const CloneContext& context);
    Component& Attach(std::unique_ptr<Component> component);
    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const
    {
        if (!includeInactive && !_activeInHierarchy)
            return;
        for (const auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()))
                out.push_back(t);
        for (const auto& child : _children)
            child->template CollectInChildren<T>(out, includeInactive);
    }

    void SetSceneRecursive(Scene* scene);

    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    Scene* _scene = nullptr;
    GameObject* _parent = nullptr;
    Transform* _transform = nullptr;
    std::vector<std::unique_ptr<Component>> _components; // the transform first
    std::vector<std::unique_ptr<GameObject>> _children;

    friend class Transform;
    friend class Scene;
    friend class Application;
    friend class Lifecycle;
};

template <typename T>
T* Component::GetComponent() const
{
    return _gameObject->GetComponent<T>();
}

template <typename T>
T* Component::GetComponentInParent() const
{
    return _gameObject->GetComponentInParent<T>();
}

template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const
{
    return _gameObject->GetComponentInChildren<T>(includeInactive);
}

} // namespace engine
