/*
 * Decides what happens when a gear is dropped on the board and keeps it turning while it is linked
 * to the start gear. OnTouchEnd looks for the closest moving gear, fits this one against it and
 * then keeps it, sends it home or meshes it with the Mofli gear as well. Neighbours are found by
 * overlap queries around the current centre, so a gear has to be moved before its contacts are
 * counted. Lifting a gear unlinks it, and gears cut off that way stop themselves in their next
 * Update.
 */
#include "cards/Gear/GearNormalGear.h"

#include "cards/Gear/Circle.h"
#include "cards/Gear/GearGearGenerator.h"
#include "cards/Gear/GearGearManager.h"
#include "cards/Gear/GearMofliGear.h"
#include "cards/Gear/GearStartGear.h"
#include "core/audio/AudioManager.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/SortingGroup.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <limits>

ENGINE_DEFINE_TYPE(GearNormalGear)

void GearNormalGear::Describe(engine::TypeBuilder<GearNormalGear>& type)
{
    type.Field("_gearManager", &GearNormalGear::_gearManager)
        .Field("_sortingGroup", &GearNormalGear::_sortingGroup)
        .Field("_gearGenerator", &GearNormalGear::_gearGenerator)
        .Field("_tgtScale", &GearNormalGear::_tgtScale)
        .Field("_fitSEs", &GearNormalGear::_fitSEs)
        .Field("_notFitSEs", &GearNormalGear::_notFitSEs);
}

void GearNormalGear::Setup(GearGearGenerator* gearGenerator, GearGearManager* gearManager)
{
    _sortingGroup.Reset(GetComponent<engine::SortingGroup>());
    _gearGenerator.Reset(gearGenerator);
    _gearManager.Reset(gearManager);
    IsMoving = false;
    // Radius and ReachRadius work from this value, not from the transform's scale that OnTouchEnd
    // sets.
    SetOriginScale(2.0f);
}

void GearNormalGear::OnTouchBegan(engine::PointerEventData& eventData)
{
    GearGear::OnTouchBegan(eventData);
    IsMoving = false;
    // Cuts the chain: with start, A and B in a row, lifting A leaves B without a path to the start
    // gear, and B's next Update stops it.
    Unlink();
    SetSortingOrder(HELD_ORDER);
}

void GearNormalGear::OnTouchEnd(engine::PointerEventData& eventData)
{
    GearGear::OnTouchEnd(eventData);
    OnTouchEnd();
}

// Also called without an event by GearGearManager when an offered gear becomes a board gear.
void GearNormalGear::OnTouchEnd()
{
    GetTransform().SetLocalScale({_tgtScale, _tgtScale, 1.0f});
    GearGear* base = GetClosestMovingGear();
    // With no moving gear in reach the gear stays where it was dropped, still and unlinked.
    if (!base)
        return;
    SetPosAndRot(*base);
    // Counted after the fit. The base gear is normally one of them, so a count of 2 means another
    // moving gear is touched too, which is refused.
    if (GetContactMovingGearsCount() >= 2)
    {
        Play(_notFitSEs);
        MoveToGenerator();
        return;
    }
    // The list is a copy, so gears switched off by MoveToGenerator do not disturb the loop.
    for (GearNormalGear* stopped : GetNotMovingNormalGears())
        stopped->MoveToGenerator();
    SetSortingOrder(TURNING_ORDER);
    IsMoving = true;
    IsLeftRot = !base->IsLeftRot;
    Link(*base);
    GearMofliGear* mofli = GetMofliGear();
    if (!mofli)
    {
        Play(_fitSEs);
        return;
    }
    if (MeshWithMofli(*base, *mofli))
        return;
    // Takes back the link and the motion set above, even if there is no manager to send the gear
    // home.
    Unlink();
    MoveToGenerator();
}

bool GearNormalGear::MeshWithMofli(GearGear& baseGear, GearMofliGear& mofli)
{
    // A centre on both circles is at pitch distance from both gears. With pitch radii 2 for the
    // base, 1 for this gear and 3 for the Mofli gear, the circles have radii 3 and 4; centres
    // (0,0) and (5,0) then give (1.8,-2.4) and (1.8,2.4).
    const Circle around(glm::vec2(baseGear.Center()), baseGear.Radius() + Radius());
    const Circle beside(glm::vec2(mofli.Center()), mofli.Radius() + Radius());
    glm::vec2 points[2];
    // Coinciding centres (the base gear is the Mofli gear itself) give no point: the gear goes back.
    if (!Circle::GetIntersectionPoints(around, beside, points[0], points[1]))
        return false;
    for (const glm::vec2 point : points)
    {
        PlaceAt(point);
        // A normal base gear accounts for one; a second means this spot is taken, so the other
        // point is tried.
        if (GetContactMovingNormalGearsCount() < 2)
        {
            // This gear turns first, because the Mofli gear then aligns its groove with this
            // gear's tooth as it now stands.
            SetRot(baseGear);
            mofli.SetRot(*this);
            mofli.IsLeftRot = !IsLeftRot;
            mofli.IsMoving = true;
            mofli.SetActiveFace();
            mofli.SetActiveFrontCollider();
            return true;
        }
    }
    return false;
}

void GearNormalGear::SetPosAndRot(const GearGear& baseGear)
{
    StopBody();
    const glm::vec3 centre = Center();
    const engine::GameObject* tooth = NearestMarker(baseGear.ProtrusionPoints(), centre);
    const engine::GameObject* groove = NearestMarker(baseGear.GroovePoints(), centre);
    if (!tooth && !groove)
        return;
    // A missing kind counts as infinitely far, so the other one wins; at least one exists here.
    const float c =
        tooth ? glm::distance(tooth->GetTransform().Position(), centre) : std::numeric_limits<float>::infinity();
    const float d =
        groove ? glm::distance(groove->GetTransform().Position(), centre) : std::numeric_limits<float>::infinity();
    // A groove of the base takes one of our teeth; a tooth of the base (also at equal distances) one of our grooves.
    const bool grooveRule = d < c;
    const glm::vec3 target = (grooveRule ? groove : tooth)->GetTransform().Position();
    const glm::vec3 baseCentre = baseGear.Center();
    const glm::vec3 offset = target - baseCentre;
    const float length = glm::length(offset);
    // A marker on the base's centre gives no direction, and the test avoids dividing by zero.
    const glm::vec3 w = length > 1e-5f ? offset / length : glm::vec3(0.0f);
    // The new centre lies on the line from the base's centre through the marker: a base at (0,0)
    // with radius 2, an own radius of 1 and a tooth at (2,0) put this gear at (3,0).
    PlaceAt(glm::vec2(baseCentre) + (baseGear.Radius() + Radius()) * glm::vec2(w));
    // Searched after the move, since the markers travel with the gear.
    const engine::GameObject* own = NearestMarker(grooveRule ? ProtrusionPoints() : GroovePoints(), target);
    if (own)
        TurnFeatureOnto(own->GetTransform().Position(), target);
}

void GearNormalGear::MoveToGenerator()
{
    if (GearGearManager* manager = _gearManager.Get())
        manager->MoveToGenerator();
}

bool GearNormalGear::IsConnectedToStartGear() const
{
    std::set<const GearGear*> visited;
    return SearchForStartGear(this, visited);
}

// Walks ContactGears depth first. Links run both ways, so without visited two linked gears would
// send the search back and forth without end.
bool GearNormalGear::SearchForStartGear(const GearGear* currentGear, std::set<const GearGear*>& visited) const
{
    if (!currentGear)
        return false;
    if (currentGear->GetComponent<GearStartGear>())
        return true;
    visited.insert(currentGear);
    for (const engine::Ref<GearGear>& ref : currentGear->ContactGears)
    {
        const GearGear* next = ref.Get();
        if (next && !visited.contains(next) && SearchForStartGear(next, visited))
            return true;
    }
    return false;
}

// Gives one entry per overlapping collider whose object has a GearGear. This gear itself may be
// among them, so the methods that count or choose neighbours skip it.
std::vector<GearGear*> GearNormalGear::GearsInReach() const
{
    std::vector<GearGear*> gears;
    for (engine::Collider2D* collider : engine::Physics2D::OverlapCircleAll(glm::vec2(Center()), ReachRadius()))
        if (GearGear* gear = collider->GetGameObject().GetComponent<GearGear>())
            gears.push_back(gear);
    return gears;
}

GearGear* GearNormalGear::GetClosestMovingGear() const
{
    GearGear* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    const glm::vec3 centre = Center();
    for (GearGear* gear : GearsInReach())
    {
        if (gear == this || !gear->IsMoving)
            continue;
        const float distance = glm::distance(gear->Center(), centre);
        if (distance < bestDistance)
        {
            bestDistance = distance;
            best = gear;
        }
    }
    return best;
}

int GearNormalGear::GetContactMovingGearsCount() const
{
    int count = 0;
    for (const GearGear* gear : GearsInReach())
        count += gear != this && gear->IsMoving;
    return count;
}

int GearNormalGear::GetContactMovingNormalGearsCount() const
{
    int count = 0;
    for (const GearGear* gear : GearsInReach())
        count += gear != this && gear->IsMoving && gear->GetComponent<GearNormalGear>() != nullptr;
    return count;
}

GearMofliGear* GearNormalGear::GetMofliGear() const
{
    for (GearGear* gear : GearsInReach())
        if (GearMofliGear* mofli = gear->GetComponent<GearMofliGear>())
            return mofli;
    return nullptr;
}

std::vector<GearNormalGear*> GearNormalGear::GetNotMovingNormalGears() const
{
    std::vector<GearNormalGear*> stopped;
    for (GearGear* gear : GearsInReach())
        if (auto* normal = gear->GetComponent<GearNormalGear>(); normal && normal != this && !normal->IsMoving)
            stopped.push_back(normal);
    return stopped;
}

void GearNormalGear::Update()
{
    if (!IsMoving)
        return;
    // Nothing here restarts a stopped gear when the chain is closed again; a gear that meshes
    // within reach of it sends it home.
    if (!IsConnectedToStartGear())
    {
        IsMoving = false;
        return;
    }
    UpdateRot();
}

void GearNormalGear::SetSortingOrder(int order)
{
    if (engine::SortingGroup* group = _sortingGroup.Get())
        group->sortingOrder = order;
}

void GearNormalGear::PlaceAt(glm::vec2 position)
{
    // A NaN or infinite position would spoil the distances measured from this gear, so it is
    // ignored and the gear keeps its place.
    if (!std::isfinite(position.x) || !std::isfinite(position.y))
        return;
    GetTransform().SetPosition({position.x, position.y, 0.0f});
}

void GearNormalGear::Play(const std::vector<std::shared_ptr<engine::AudioClip>>& clips) const
{
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySE(clips);
}
