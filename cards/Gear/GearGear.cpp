/*
 * Holds what the gears share: their radii, the step they turn by, the links between meshing gears
 * and the geometry that fits a tooth into a groove. Fitting runs from NearestMarker, which picks
 * the markers, through SignedTurn, which measures the angle between them, to TurnFeatureOnto,
 * which turns the gear. Links are kept on both sides, so Link and Unlink change the other gear's
 * list as well as this one's.
 */
#include "cards/Gear/GearGear.h"

#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

ENGINE_DEFINE_TYPE(GearGear)

void GearGear::Describe(engine::TypeBuilder<GearGear>& type)
{
    type.Field("_sizeType", &GearGear::_sizeType)
        .Field("IsMoving", &GearGear::IsMoving)
        .Field("IsLeftRot", &GearGear::IsLeftRot)
        .Field("_originScale", &GearGear::_originScale)
        .Field("_circleCollider2D", &GearGear::_circleCollider2D)
        .Field("_groovePoints", &GearGear::_groovePoints)
        .Field("_protrusionPoints", &GearGear::_protrusionPoints)
        .Field("_baseRotSpeed", &GearGear::_baseRotSpeed);
}

float GearGear::LocalRadius() const
{
    const engine::CircleCollider2D* collider = _circleCollider2D.Get();
    return collider ? collider->Radius() : 0.0f;
}

float GearGear::Radius() const
{
    // With a collider radius of 0.63 and a scale of 2, the pitch radius is (0.63 - 0.13) * 2 =
    // 1.0, while ReachRadius gives 1.26.
    return (LocalRadius() - PITCH_INSET) * _originScale;
}

float GearGear::ReachRadius() const
{
    return LocalRadius() * _originScale;
}

glm::vec3 GearGear::Center() const
{
    return GetTransform().Position();
}

void GearGear::UpdateRot()
{
    const float step = (_sizeType == GearSizeType::Big ? BIG_STEP : SMALL_STEP) * _baseRotSpeed;
    GetTransform().Rotate({0.0f, 0.0f, IsLeftRot ? -step : step});
}

void GearGear::StopBody()
{
    if (engine::Rigidbody2D* body = GetRigidbody2D())
        body->SetVelocity({0.0f, 0.0f});
}

void GearGear::SetRot(const GearGear& baseGear)
{
    StopBody();
    // The tooth is chosen by its distance to this gear's centre, then the groove by its distance
    // to that tooth, which keeps the turn small.
    const engine::GameObject* tooth = NearestMarker(baseGear.ProtrusionPoints(), Center());
    if (!tooth)
        return;
    const glm::vec3 target = tooth->GetTransform().Position();
    if (const engine::GameObject* groove = NearestMarker(GroovePoints(), target))
        TurnFeatureOnto(groove->GetTransform().Position(), target);
}

void GearGear::Unlink()
{
    // Skipping this gear keeps the loop from erasing out of the list it is walking.
    for (const engine::Ref<GearGear>& ref : ContactGears)
        if (GearGear* other = ref.Get(); other && other != this)
            std::erase_if(other->ContactGears, [this](const engine::Ref<GearGear>& r) { return r.Get() == this; });
    ContactGears.clear();
    IsMoving = false;
}

void GearGear::Link(GearGear& other)
{
    ContactGears.emplace_back(&other);
    other.ContactGears.emplace_back(this);
}

engine::GameObject* GearGear::NearestMarker(std::span<const engine::Ref<engine::GameObject>> markers, glm::vec3 point)
{
    engine::GameObject* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (const engine::Ref<engine::GameObject>& ref : markers)
    {
        engine::GameObject* marker = ref.Get();
        if (!marker)
            continue;
        const float distance = glm::distance(marker->GetTransform().Position(), point);
        if (distance < bestDistance)
        {
            bestDistance = distance;
            best = marker;
        }
    }
    return best;
}

double GearGear::SignedTurn(glm::vec2 u, glm::vec2 v)
{
    const double ux = u.x, uy = u.y, vx = v.x, vy = v.y;
    // The product of both lengths; a direction of no length has no angle and yields 0.
    const double p = std::sqrt((ux * ux + uy * uy) * (vx * vx + vy * vy));
    // Rounding can push the cosine just past 1, where acos gives NaN, hence the clamp. The factor
    // converts radians to degrees.
    const double a = p < 1e-15 ? 0.0 : std::acos(std::clamp((ux * vx + uy * vy) / p, -1.0, 1.0)) * 57.29578;
    // The cross product gives the side: u = (0,1) and v = (1,0) yield +90, swapped they yield -90,
    // and exactly opposite directions +180.
    return uy * vx - ux * vy >= 0.0 ? a : -a;
}

void GearGear::TurnFeatureOnto(glm::vec3 feature, glm::vec3 target)
{
    const glm::vec3 centre = Center();
    // Both points are world positions taken before the turn, since the feature moves with the
    // gear.
    const double angle = SignedTurn(glm::vec2(target - centre), glm::vec2(feature - centre));
    GetTransform().Rotate({0.0f, 0.0f, static_cast<float>(angle)});
}
