/*
 * Builds, links, searches and copies the tree of objects in which each object owns its components
 * and children and points back to its parent. Changes to activity, components or children are
 * stored first and then handed to Lifecycle, so whatever it triggers sees the finished structure.
 * Cloning takes two passes over the tree, one creating all the objects and one copying fields,
 * with a CloneContext linking originals to copies.
 */
#include "engine/object/GameObject.h"

#include "engine/object/Component.h"
#include "engine/object/Lifecycle.h"
#include "engine/object/Scene.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"

namespace engine
{
ENGINE_DEFINE_TYPE(GameObject)

void GameObject::Describe(TypeBuilder<GameObject>& type)
{
    type.Operation("SetActive", &GameObject::SetActive);
}

// The transform is made here and stays at index 0 of the components; the destructor and
// CloneStructure both count on that place.
GameObject::GameObject(std::string_view name)
{
    Object::SetName(name);
    auto transform = std::make_unique<Transform>();
    transform->_gameObject = this;
    _transform = transform.get();
    _components.push_back(std::move(transform));
}

GameObject::~GameObject()
{
    // Children go before components so that nothing below reads a half-deleted parent.
    _children.clear();
    // Removes the newest component first and stops at the transform, so the others can still reach
    // it in their destructors. It goes last, with the vector itself.
    while (_components.size() > 1)
        _components.pop_back();
}

GameObject& GameObject::Create(std::string_view name, Transform* parent)
{
    GameObject& object = Application::Current().ActiveScene().CreateObject(name);
    if (parent)
        object.GetTransform().SetParent(parent, false);
    return object;
}

// False for a template, which has no scene, and for an object whose scene has not been activated
// yet.
bool GameObject::IsLive() const
{
    return _scene && _scene->IsActivated();
}

void GameObject::SetActive(bool active)
{
    if (_activeSelf == active)
        return;
    _activeSelf = active;
    Lifecycle::Refresh(*this);
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component)
{
    return Attach(std::move(component));
}

// Takes ownership and links the component to this object before the refresh, because callbacks may
// run inside that call and use the owner. The reference stays good after the move, as only the
// pointer changes hands.
Component& GameObject::Attach(std::unique_ptr<Component> component)
{
    Component& ref = *component;
    // An object has exactly one transform, the one from its constructor; another is refused and
    // the existing one is returned.
    if (dynamic_cast<Transform*>(component.get()))
    {
        Log::RuntimeError(Name() + " already has a transform");
        return *_transform;
    }
    ref._gameObject = this;
    _components.push_back(std::move(component));
    Lifecycle::RefreshComponent(ref);
    return ref;
}

// The parent link is set before the transform is marked dirty, and Lifecycle is told last, with
// this object's scene, or null when there is none.
GameObject& GameObject::AddChild(std::unique_ptr<GameObject> child)
{
    GameObject& ref = *child;
    child->_parent = this;
    _children.push_back(std::move(child));
    ref._transform->MarkDirtyFromParent();
    Lifecycle::Adopted(ref, _scene);
    return ref;
}

// Returns the first match in component order, or null.
Component* GameObject::GetComponent(const TypeInfo& type) const
{
    for (const auto& c : _components)
        if (c->Type().IsA(type))
            return c.get();
    return nullptr;
}

GameObject* GameObject::FindChild(std::string_view path) const
{
    // For "a/b", head is "a" and the rest "b" is searched below each child named "a". If the first
    // such child has no "b", the next one is tried, so siblings may share a name. Objects being
    // destroyed are passed over.
    const std::size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (const auto& child : _children)
    {
        if (child->Name() != head || child->IsDestroying())
            continue;
        if (slash == std::string_view::npos)
            return child.get();
        if (GameObject* found = child->FindChild(path.substr(slash + 1)))
            return found;
    }
    return nullptr;
}

std::string GameObject::Path() const
{
    return _parent ? _parent->Path() + "/" + Name() : Name();
}

void GameObject::SetSceneRecursive(Scene* scene)
{
    _scene = scene;
    for (const auto& child : _children)
        child->SetSceneRecursive(scene);
}

} // namespace engine

namespace engine
{

// First pass: creates the objects and components without their fields and records each original
// with its copy. The whole tree must be recorded before any field is copied, since a reference may
// point to an object that comes later.
std::unique_ptr<GameObject> GameObject::CloneStructure(const GameObject& original, CloneContext& context)
{
    auto copy = std::make_unique<GameObject>(original.Name());
    context.copies[&original] = copy.get();
    context.copies[original._transform] = copy->_transform;
    copy->_tag = original._tag;
    copy->_layer = original._layer;
    copy->_activeSelf = original._activeSelf;
    // Set from the object's own flag, so the original's state within its hierarchy is not carried
    // over.
    copy->_activeInHierarchy = original._activeSelf;
    // Starts at 1 because the constructor has already made the transform.
    for (std::size_t i = 1; i < original._components.size(); ++i)
    {
        const Component& source = *original._components[i];
        // A class without a create function cannot be copied; it is logged and left out, and
        // having no entry in the context, it is skipped by CopyFields too.
        if (!source.Type().create)
        {
            Log::RuntimeError("cannot copy " + source.Type().name + " of " + original.Name());
            continue;
        }
        std::unique_ptr<Component> c = source.Type().create();
        context.copies[&source] = c.get();
        c->_gameObject = copy.get();
        copy->_components.push_back(std::move(c));
    }
    // Children keep their order, which lets CopyFields pair them by index. They are linked
    // directly rather than through AddChild, so Lifecycle is not involved.
    for (const auto& child : original._children)
    {
        std::unique_ptr<GameObject> childCopy = CloneStructure(*child, context);
        childCopy->_parent = copy.get();
        copy->_children.push_back(std::move(childCopy));
    }
    return copy;
}

// Second pass: copies the described fields of each component, the transform included. Both trees
// must still have the same shape.
void GameObject::CopyFields(const GameObject& original, GameObject& copy, const CloneContext& context)
{
    for (const auto& c : original._components)
    {
        Object* counterpart = context.CopyOf(c.get());
        if (!counterpart)
            continue;
        // The owner type's self supplies the object pointer that the field's copy function works
        // on, for source and counterpart alike.
        for (const auto& [field, owner] : c->Type().AllFields())
            field->copy(owner->self(*c), owner->self(*counterpart), context);
    }
    for (std::size_t i = 0; i < original._children.size(); ++i)
        CopyFields(*original._children[i], *copy._children[i], context);
}

std::unique_ptr<GameObject> GameObject::CloneDetached(const GameObject& original)
{
    CloneContext context;
    std::unique_ptr<GameObject> copy = CloneStructure(original, context);
    CopyFields(original, *copy, context);
    return copy;
}

} // namespace engine
