/*
 * Keeps one of several bodies active at a time and passes position, rotation and a new velocity on
 * to the next. Init leaves the first body showing; NextObject steps curIndex round the list and
 * hands over to the indexed Active, which hides the whole set before showing its choice. The other
 * Active shows many bodies at once, in places that another set's GetTransforms can supply.
 */
#include "cards/Sball/SballObjectContainerHyper.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/runtime/Log.h"

#include <algorithm>
#include <string>

ENGINE_DEFINE_TYPE(SballObjectContainerHyper)

void SballObjectContainerHyper::Describe(engine::TypeBuilder<SballObjectContainerHyper>& type)
{
    type.Field("rigidbodies", &SballObjectContainerHyper::rigidbodies)
        .Field("curIndex", &SballObjectContainerHyper::curIndex)
        .Operation("Disable", &SballObjectContainerHyper::Disable)
        .Operation("Stop", &SballObjectContainerHyper::Stop);
}

void SballObjectContainerHyper::Init()
{
    // The owning manager calls this too, perhaps before Start does. Without the flag, a later
    // Start would hide bodies placed in the meantime and bring back the first.
    if (_initialised)
        return;
    _initialised = true;
    Disable();
    if (!rigidbodies.empty())
        if (engine::Rigidbody2D* first = rigidbodies.front().Get())
            first->GetGameObject().SetActive(true);
}

void SballObjectContainerHyper::Disable()
{
    for (const engine::Ref<engine::Rigidbody2D>& body : rigidbodies)
        if (engine::Rigidbody2D* b = body.Get())
            b->GetGameObject().SetActive(false);
}

void SballObjectContainerHyper::NextObject(const engine::Transform& place, glm::vec2 velocity)
{
    if (rigidbodies.empty())
        return;
    // The remainder wraps the end to the front: with three bodies, 0 goes to 1 and 2 goes back to
    // 0.
    curIndex = (curIndex + 1) % static_cast<int>(rigidbodies.size());
    Active(place, curIndex, velocity);
}

void SballObjectContainerHyper::Active(const engine::Transform& place, int index, glm::vec2 velocity)
{
    // The test comes before anything is hidden, so a bad index or an empty reference leaves the
    // set as it was.
    if (index < 0 || static_cast<std::size_t>(index) >= rigidbodies.size() || !rigidbodies[index].Get())
    {
        engine::Log::Error("SballObjectContainerHyper: " + GetGameObject().Path() + " has no body " +
                           std::to_string(index));
        return;
    }
    // The place may be a body of this set that is about to be hidden.
    const glm::vec3 position = place.Position();
    const glm::quat rotation = place.Rotation();
    Disable();
    engine::Rigidbody2D& body = *rigidbodies[index].Get();
    body.GetTransform().SetPosition(position);
    body.GetTransform().SetRotation(rotation);
    body.GetGameObject().SetActive(true);
    body.SetVelocity(velocity);
}

void SballObjectContainerHyper::Active(std::span<engine::Transform* const> places)
{
    // Pairs go by index and stop at the shorter list: three places and five bodies fill bodies 0
    // to 2 and leave 3 and 4 as they were. Nothing is hidden here, so the caller must do that
    // first.
    const std::size_t count = std::min(places.size(), rigidbodies.size());
    for (std::size_t i = 0; i < count; ++i)
    {
        engine::Rigidbody2D* body = rigidbodies[i].Get();
        if (!body || !places[i])
            continue;
        const glm::vec3 position = places[i]->Position();
        const glm::quat rotation = places[i]->Rotation();
        body->GetTransform().SetPosition(position);
        body->GetTransform().SetRotation(rotation);
        body->GetGameObject().SetActive(true);
    }
}

std::vector<engine::Transform*> SballObjectContainerHyper::GetTransforms() const
{
    std::vector<engine::Transform*> out;
    // Empty references are left out, so the result can be shorter than rigidbodies. Hidden bodies
    // are included.
    for (const engine::Ref<engine::Rigidbody2D>& body : rigidbodies)
        if (engine::Rigidbody2D* b = body.Get())
            out.push_back(&b->GetTransform());
    return out;
}
