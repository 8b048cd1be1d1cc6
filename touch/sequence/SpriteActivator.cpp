#include "touch/sequence/SpriteActivator.h"

#include "engine/object/GameObject.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "touch/vyx/VyxElement.h"

#include <vector>

namespace
{

// Walks the active flags of the tree itself: while obj is being activated, the creation callbacks on obj run
// before its descendants are marked active in the hierarchy.
template <typename T>
void CollectActive(const engine::GameObject& object, std::vector<T*>& out)
{
    for (T* component : object.GetComponents<T>())
        out.push_back(component);
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        if (const engine::GameObject* child = object.Child(i); child->ActiveSelf())
            CollectActive(*child, out);
}

} // namespace

void SpriteActivator::SetActiveSprite(engine::GameObject* obj, bool b)
{
    if (!obj || !obj->ActiveInHierarchy())
        return;
    std::vector<engine::SpriteRenderer*> renderers;
    CollectActive(*obj, renderers);
    for (auto* renderer : renderers)
        renderer->SetEnabled(b);
    std::vector<engine::Collider2D*> colliders;
    CollectActive(*obj, colliders);
    for (auto* collider : colliders)
        collider->SetEnabled(b);
}

void SpriteActivator::SetActiveVyx(engine::GameObject* obj, bool b)
{
    if (!obj)
        return;
    if (auto* element = obj->GetComponent<VyxElement>())
        element->SetEnabled(b);
}
