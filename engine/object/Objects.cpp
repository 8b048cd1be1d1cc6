/*
 * Places copies of object trees and looks objects up by walking the scenes. Both Instantiate
 * overloads take a renamed, unattached copy and hand its ownership to a parent or to the active
 * scene, which brings it into the live tree; placement done before that hand-over is what creation
 * callbacks see. Lookups take the active scene before the kept one and report active objects only,
 * while Destroy and DontDestroyOnLoad just pass the request to the Application.
 */
#include "engine/object/Objects.h"

#include "engine/object/Scene.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Log.h"

#include <functional>

namespace engine
{

namespace
{

std::unique_ptr<GameObject> NamedCopy(const GameObject& original)
{
    std::unique_ptr<GameObject> copy = GameObject::CloneDetached(original);
    copy->SetName(original.Name() + "(Clone)");
    return copy;
}

} // namespace

GameObject& Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays)
{
    std::unique_ptr<GameObject> copy = NamedCopy(original);
    GameObject* placed = nullptr;
    if (parent)
    {
        placed = &parent->GetGameObject().AddChild(std::move(copy));
        if (worldPositionStays)
        {
            // SetPosition and SetRotation work against the current parent, so they come after
            // AddChild. The local scale stays as copied.
            Transform& t = placed->GetTransform();
            t.SetPosition(original.GetTransform().Position());
            t.SetRotation(original.GetTransform().Rotation());
        }
    }
    else
    {
        // With no parent, local values are world values, so the original's world placement is
        // written as local. An original at x = 1 under an unrotated, unscaled parent at x = 10
        // yields a root at x = 11.
        const Transform& from = original.GetTransform();
        const glm::vec3 position = from.Position();
        const glm::quat rotation = from.Rotation();
        const glm::vec3 scale = from.LossyScale();
        copy->GetTransform().SetLocalPosition(position);
        copy->GetTransform().SetLocalRotation(rotation);
        copy->GetTransform().SetLocalScale(scale);
        placed = &Application::Current().ActiveScene().AddRoot(std::move(copy));
    }
    return *placed;
}

GameObject& Instantiate(const GameObject& original, glm::vec3 position, glm::quat rotation, Transform* parent)
{
    std::unique_ptr<GameObject> copy = NamedCopy(original);
    Transform& t = copy->GetTransform();
    if (parent)
    {
        // The copy has no parent yet, so world values are converted by hand against the future
        // one: a parent turned 90 degrees about y and a requested 120 about y leave 30 local.
        t.SetLocalPosition(parent->InverseTransformPoint(position));
        t.SetLocalRotation(glm::inverse(parent->Rotation()) * rotation);
        return parent->GetGameObject().AddChild(std::move(copy));
    }
    t.SetLocalPosition(position);
    t.SetLocalRotation(rotation);
    // A local scale of 2 under a parent scaled by 3 becomes 6 here.
    t.SetLocalScale(original.GetTransform().LossyScale());
    return Application::Current().ActiveScene().AddRoot(std::move(copy));
}

void Destroy(Object& object, float seconds)
{
    Application::Current().QueueDestroy(object, seconds);
}

void DontDestroyOnLoad(GameObject& root)
{
    Application::Current().KeepAcrossLoads(root);
}

namespace
{

GameObject* FindIn(const Scene& scene, std::string_view nameOrPath)
{
    if (nameOrPath.find('/') != std::string_view::npos)
    {
        GameObject* found = scene.Find(nameOrPath);
        return found && found->ActiveInHierarchy() ? found : nullptr;
    }
    std::function<GameObject*(GameObject&)> search = [&](GameObject& o) -> GameObject*
    {
        // Descendants of an inactive object are inactive too, so the whole branch is dropped.
        if (!o.ActiveInHierarchy() || o.IsDestroying())
            return nullptr;
        if (o.Name() == nameOrPath)
            return &o;
        for (std::size_t i = 0; i < o.ChildCount(); ++i)
            if (GameObject* found = search(*o.Child(i)))
                return found;
        return nullptr;
    };
    for (const auto& root : scene.Roots())
        if (GameObject* found = search(*root))
            return found;
    return nullptr;
}

void CollectTagged(GameObject& o, std::string_view tag, std::vector<GameObject*>& out)
{
    if (!o.ActiveInHierarchy() || o.IsDestroying())
        return;
    if (o.CompareTag(tag))
        out.push_back(&o);
    for (std::size_t i = 0; i < o.ChildCount(); ++i)
        CollectTagged(*o.Child(i), tag, out);
}

} // namespace

GameObject* FindGameObject(std::string_view nameOrPath)
{
    Application* app = Application::CurrentOrNull();
    if (!app)
        return nullptr;
    if (GameObject* found = FindIn(app->ActiveScene(), nameOrPath))
        return found;
    return FindIn(app->KeptScene(), nameOrPath);
}

std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag)
{
    std::vector<GameObject*> out;
    Application* app = Application::CurrentOrNull();
    if (!app)
        return out;
    for (const Scene* scene : {&app->ActiveScene(), &app->KeptScene()})
        for (const auto& root : scene->Roots())
            CollectTagged(*root, tag, out);
    return out;
}

int SendMessage(GameObject& object, std::string_view operation)
{
    int received = 0;
    if (!object.ActiveInHierarchy())
        return 0;
    // Components() is read afresh at each step, since an operation may add components and move the
    // list's storage.
    for (std::size_t i = 0; i < object.Components().size(); ++i)
        received += CallOperation(*object.Components()[i], operation) ? 1 : 0;
    return received;
}

} // namespace engine
