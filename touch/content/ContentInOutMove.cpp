/*
 * Flies an object in from a random point, or out to one, while its other components are held off.
 * InitItem records their state, SwitchOff disables them for the flight, and Restore puts the
 * record back when the In state ends. BeginState starts a flight, UpdateState advances it a step
 * at a time, and IsEndState reports when it has come to rest. Positions go through CurrentPosition
 * and SetPosition, so canvas and world objects share the same motion.
 */
#include "touch/content/ContentInOutMove.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics3d/Rigidbody3D.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingGroup.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "touch/content/ContentManager.h"
#include "touch/easer/EaserMove.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

ENGINE_DEFINE_TYPE(ContentInOutMove)

void ContentInOutMove::Describe(engine::TypeBuilder<ContentInOutMove>& type)
{
    type.Field("movable", &ContentInOutMove::movable)
        .Field("disableOnCreate", &ContentInOutMove::disableOnCreate)
        .Field("ignorTypes", &ContentInOutMove::ignorTypes)
        .Operation("PlayIn", &ContentInOutMove::PlayIn)
        .Operation("PlayOut", &ContentInOutMove::PlayOut)
        .Operation("Pause", &ContentInOutMove::Pause)
        .Operation("Resume", &ContentInOutMove::Resume);
}

// Its own type is listed so that SwitchOff leaves the component that runs the flight alone.
ContentInOutMove::ContentInOutMove()
    : ignorTypes{&ContentInOutMove::StaticType(), &engine::Renderer::StaticType(), &engine::Image::StaticType(),
                 &engine::Text::StaticType(), &engine::SortingGroup::StaticType()}
{
}

void ContentInOutMove::Awake()
{
    InitItem();
}

// The record must be taken before SwitchOff runs, or Restore would put back the disabled state.
void ContentInOutMove::InitItem()
{
    statuses.clear();
    for (const auto& owned : GetGameObject().Components())
    {
        engine::Component* component = owned.get();
        // The match is on the exact type, so a class derived from a listed one is still recorded.
        // The Renderer casts in SwitchOff and Restore keep derived renderers from being switched.
        if (std::find(ignorTypes.begin(), ignorTypes.end(), &component->Type()) != ignorTypes.end())
            continue;
        BehaviourStatus status;
        status.component = component;
        if (auto* behaviour = dynamic_cast<engine::Behaviour*>(component))
            status.enabled = behaviour->Enabled();
        if (auto* body = dynamic_cast<engine::Rigidbody2D*>(component))
        {
            status.kinematic = body->IsKinematic();
            status.simulated = body->Simulated();
        }
        if (auto* body = dynamic_cast<engine::Rigidbody3D*>(component))
            status.kinematic = body->IsKinematic();
        statuses.push_back(status);
    }
    if (!disableOnCreate)
        return;
    // An object created while the content is already in Play stays live; in other states, or
    // without a manager, it starts switched off.
    const ContentManager* manager = ContentManager::Instance();
    if (!manager || manager->CurrentState() != ContentEntireState::Play)
        SwitchOff();
}

void ContentInOutMove::SwitchOff()
{
    for (const BehaviourStatus& status : statuses)
    {
        engine::Component* component = status.component.Get();
        if (!component)
            continue;
        // Renderers stay on: a part is seen while it flies, only nothing may act on it.
        auto* behaviour = dynamic_cast<engine::Behaviour*>(component);
        if (behaviour && !dynamic_cast<engine::Renderer*>(component))
            behaviour->SetEnabled(false);
        if (auto* body = dynamic_cast<engine::Rigidbody2D*>(component))
        {
            body->SetIsKinematic(true);
            body->SetSimulated(false);
        }
        if (auto* body = dynamic_cast<engine::Rigidbody3D*>(component))
            body->SetIsKinematic(true);
    }
}

void ContentInOutMove::Restore()
{
    for (const BehaviourStatus& status : statuses)
    {
        engine::Component* component = status.component.Get();
        if (!component)
            continue;
        auto* behaviour = dynamic_cast<engine::Behaviour*>(component);
        if (behaviour && !dynamic_cast<engine::Renderer*>(component))
            behaviour->SetEnabled(status.enabled);
        if (auto* body = dynamic_cast<engine::Rigidbody2D*>(component))
        {
            body->SetIsKinematic(status.kinematic);
            body->SetSimulated(status.simulated);
        }
        if (auto* body = dynamic_cast<engine::Rigidbody3D*>(component))
            body->SetIsKinematic(status.kinematic);
    }
}

engine::RectTransform* ContentInOutMove::CanvasRect() const
{
    return GetComponent<engine::RectTransform>();
}

// The start, the goal and the random point all use this space: anchored position on a canvas,
// world position elsewhere.
glm::vec3 ContentInOutMove::CurrentPosition() const
{
    if (const engine::RectTransform* rect = CanvasRect())
        return rect->AnchoredPosition3D();
    return GetTransform().Position();
}

void ContentInOutMove::SetPosition(glm::vec3 position)
{
    if (engine::RectTransform* rect = CanvasRect())
        rect->SetAnchoredPosition3D(position);
    else
        GetTransform().SetPosition(position);
}

void ContentInOutMove::BeginState(ContentEntireState state)
{
    if (state == ContentEntireState::In)
        PlayIn();
    else if (state == ContentEntireState::Out)
        PlayOut();
}

// Only the end of In restores the components; after Out they stay off.
void ContentInOutMove::EndState(ContentEntireState state)
{
    if (state == ContentEntireState::In)
        Restore();
}

void ContentInOutMove::UpdateState(ContentEntireState)
{
    if (currentPlayType != PlayType::None && !isPause)
        Step();
}

// A paused flight still counts as unfinished, because pausing leaves currentPlayType set.
bool ContentInOutMove::IsEndState(ContentEntireState)
{
    return currentPlayType == PlayType::None;
}

// The present position becomes the goal, so the object must stand at its final place when this is
// called. It is read before StartFlight moves the object to the start point.
void ContentInOutMove::PlayIn()
{
    const glm::vec3 start = GetRandomPoint();
    StartFlight(PlayType::In, start, CurrentPosition());
}

void ContentInOutMove::PlayOut()
{
    const glm::vec3 start = CurrentPosition();
    StartFlight(PlayType::Out, start, GetRandomPoint());
    if (auto* tween = GetComponent<EaserMove>())
        tween->Stop();
}

// An object that is not movable still has its components switched off; it just gets no flight.
void ContentInOutMove::StartFlight(PlayType type, glm::vec3 start, glm::vec3 end)
{
    SwitchOff();
    if (movable)
    {
        currentPlayType = type;
        SetPosition(start);
        goal = end;
    }
    isPause = false;
}

void ContentInOutMove::Step()
{
    const float dt = engine::Time::deltaTime();
    glm::vec3 current = CurrentPosition();
    // A damped spring: the pull grows with the distance to goal, and the drag term takes off speed
    // so the swing dies down.
    velocity += ((goal - current) * SPRING + velocity * -DRAG) * dt;
    current += velocity;
    // Both tests are needed: an overshooting object is close to goal but fast, and one at its
    // turning point is slow but far away. The snap then makes it land exactly on goal.
    if (glm::length(velocity) < REST && glm::length(goal - current) < REST)
    {
        current = goal;
        currentPlayType = PlayType::None;
    }
    SetPosition(current);
}

// The point lies in the object's own direction from the origin, turned by up to 0.5 radians either
// way. A world object at (3, 4, 0) has length 5 and radius 30, so it gets a point 24 to 33 units
// out. On a canvas, a 300 by 400 rect gives a radius of 2500.
glm::vec3 ContentInOutMove::GetRandomPoint()
{
    const glm::vec3 current = CurrentPosition();
    engine::RectTransform* rect = CanvasRect();
    const float radius = rect ? glm::length(rect->GetRect().Size()) + 2000.0f : glm::length(current) + 25.0f;
    const float angle = std::atan2(current.y, current.x) + engine::Random::Range(-0.5f, 0.5f);
    const float factor = engine::Random::Range(0.8f, 1.1f);
    glm::vec3 point(std::cos(angle) * radius * factor, std::sin(angle) * radius * factor, 0.0f);
    if (rect)
    {
        // An off-centre anchor shifts the point the opposite way: with anchorMax.x 1 and radius
        // 2500, x moves by -250.
        const glm::vec2 shift = radius * (rect->anchorMax - glm::vec2(0.5f)) * -0.2f;
        point.x += shift.x;
        point.y += shift.y;
    }
    return point;
}
