#include "engine/object/Lifecycle.h"

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"

#include <algorithm>
#include <vector>

namespace engine
{

void Lifecycle::Adopted(GameObject& object, Scene* scene)
{
    object.SetSceneRecursive(scene);
    Refresh(object);
}

void Lifecycle::Refresh(GameObject& object)
{
    const GameObject* parent = object._parent;
    RefreshTree(object, parent ? parent->_activeInHierarchy : true);
}

void Lifecycle::RefreshTree(GameObject& object, bool parentActive)
{
    // Every flag of the tree is settled before any callback runs, so a creation callback already sees the
    // object's active descendants as active.
    Tree tree;
    MarkTree(object, parentActive, tree);
    RunTree(tree);
}

void Lifecycle::MarkTree(GameObject& object, bool parentActive, Tree& tree)
{
    tree.emplace_back(Ref<GameObject>(object), object._activeInHierarchy);
    object._activeInHierarchy = parentActive && object._activeSelf;
    for (const auto& child : object._children)
        MarkTree(*child, object._activeInHierarchy, tree);
}

void Lifecycle::RunTree(const Tree& tree)
{
    // Everything this activation will wake is findable from its first creation callback on, as if the whole
    // tree existed before any of it woke; the order of the callbacks stays the tree's.
    Application* app = Application::CurrentOrNull();
    const std::size_t mark = app ? app->BeginWaking() : 0;
    if (app)
        for (const auto& [ref, was] : tree)
            if (GameObject* current = ref.Get(); current && current->IsLive() && current->_activeInHierarchy)
                for (const auto& c : current->_components)
                    if (!c->_awoken && !c->IsDestroying())
                        app->ExpectWaking(*c);
    for (const auto& [ref, was] : tree)
    {
        GameObject* current = ref.Get();
        if (!current || !current->IsLive())
            continue;
        // Indexed: a callback may add components to this object.
        for (std::size_t i = 0; i < current->_components.size(); ++i)
            RefreshComponent(*current->_components[i]);
        if (app && was && !current->_activeInHierarchy)
            for (const auto& c : current->_components)
                app->StopCallsOf(*c);
    }
    if (app)
        app->EndWaking(mark);
}

void Lifecycle::RefreshComponent(Component& component)
{
    GameObject& object = component.GetGameObject();
    if (!object.IsLive())
        return;
    if (object._activeInHierarchy && !component._awoken && !component.IsDestroying())
        Awake(component);
    const bool want =
        object._activeInHierarchy && component._awoken && component.EnabledSelf() && !component.IsDestroying();
    if (want && !component._enabledNotified)
    {
        component._enabledNotified = true;
        component.OnEnable();
    }
    else if (!want && component._enabledNotified)
    {
        Disable(component);
    }
}

void Lifecycle::Awake(Component& component)
{
    component._awoken = true;
    if (Application* app = Application::CurrentOrNull())
        app->RegisterLive(component);
    component.Awake();
}

void Lifecycle::Disable(Component& component)
{
    component._enabledNotified = false;
    component.OnDisable();
}

void Lifecycle::ActivateScene(Scene& scene)
{
    scene._activated = true;
    // One tree of every root: a creation callback may move its root to the kept scene, so the roots are walked
    // as they were, and a find in any creation callback sees the whole scene.
    Tree tree;
    for (const auto& root : scene._roots)
        MarkTree(*root, true, tree);
    RunTree(tree);
}

void Lifecycle::DestroyCallbacks(Component& component)
{
    if (Application* app = Application::CurrentOrNull())
        app->StopCallsOf(component);
    if (component._enabledNotified)
        Disable(component);
    if (component._awoken)
    {
        component._awoken = false; // one destroy callback, however the object goes
        component.OnDestroy();
    }
}

void Lifecycle::DestroyCallbacks(GameObject& object)
{
    for (std::size_t i = 0; i < object._components.size(); ++i)
        DestroyCallbacks(*object._components[i]);
    for (std::size_t i = 0; i < object._children.size(); ++i)
        DestroyCallbacks(*object._children[i]);
}

void Lifecycle::DestroyNow(GameObject& object)
{
    DestroyCallbacks(object);
    std::vector<std::unique_ptr<GameObject>>* siblings = nullptr;
    if (object._parent)
        siblings = &object._parent->_children;
    else if (object._scene)
        siblings = &object._scene->_roots;
    if (!siblings)
        return; // a root owned outside any scene: its owner deletes it
    const auto it = std::find_if(siblings->begin(), siblings->end(), [&](const auto& o) { return o.get() == &object; });
    if (it == siblings->end())
        return;
    std::unique_ptr<GameObject> doomed = std::move(*it);
    siblings->erase(it);
}

void Lifecycle::DestroyNow(Component& component)
{
    GameObject& object = component.GetGameObject();
    if (&component == object._transform)
    {
        Log::RuntimeError("the transform of " + object.Name() + " cannot be destroyed");
        return;
    }
    DestroyCallbacks(component);
    auto& list = object._components;
    const auto it = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == &component; });
    if (it == list.end())
        return;
    std::unique_ptr<Component> doomed = std::move(*it);
    list.erase(it);
}

void Lifecycle::UnloadScene(Scene& scene)
{
    for (std::size_t i = 0; i < scene._roots.size(); ++i)
        DestroyCallbacks(*scene._roots[i]);
    scene._activated = false;
}

} // namespace engine
