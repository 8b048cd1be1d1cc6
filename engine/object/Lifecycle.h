#pragma once

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

#include <utility>
#include <vector>

namespace engine
{

class Component;
class GameObject;
class Scene;

// The callbacks an object's changes cause: creation at first activation in a live scene, enable and disable as
// its active state or a component's switch changes, destruction. Every change goes through here so that the
// order is the same whatever caused it.
class Lifecycle
{
public:
    // The object (with its subtree) was put into `scene` (null: none) under its current parent.
    static void Adopted(GameObject& object, Scene* scene);
    // Recomputes active-in-hierarchy below the object and runs the callbacks that follow.
    static void Refresh(GameObject& object);
    static void RefreshComponent(Component& component);
    // Runs every creation and enable callback of a scene that has just become live.
    static void ActivateScene(Scene& scene);
    // Disable and destroy callbacks, then the object leaves its parent and is deleted.
    static void DestroyNow(GameObject& object);
    static void DestroyNow(Component& component);
    // Callbacks for a whole scene being unloaded; the caller deletes it.
    static void UnloadScene(Scene& scene);

private:
    using Tree = std::vector<std::pair<Ref<GameObject>, bool>>; // pre-order, each object's flag before the change

    static void RefreshTree(GameObject& object, bool parentActive);
    static void MarkTree(GameObject& object, bool parentActive, Tree& tree);
    static void RunTree(const Tree& tree);
    static void Awake(Component& component);
    static void Disable(Component& component);
    static void DestroyCallbacks(GameObject& object);
    static void DestroyCallbacks(Component& component);
};

} // namespace engine
