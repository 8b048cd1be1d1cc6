#pragma once
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/TypeFwd.h"
#include "touch/vyx/VyxBehaviour.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <span>
#include <vector>

namespace engine
{
class CircleCollider2D;
}

// A gear of the board: its pitch and reach come from its collider, its teeth and grooves are marker objects on
// the pitch circle, and it turns a fixed step each frame while it is driven.
class GearGear : public VyxBehaviour
{
    ENGINE_TYPE(GearGear, VyxBehaviour)
public:
    enum class GearSizeType
    {
        Small = 0,
        Big = 1,
    };

    // The collider's radius less this is the pitch radius, before the origin scale.
    static constexpr float PITCH_INSET = 0.13f;
    static constexpr float SMALL_STEP = 2.0f; // degrees a frame
    static constexpr float BIG_STEP = 1.0f;

    GearSizeType _sizeType = GearSizeType::Small;
    bool IsMoving = false;
    bool IsLeftRot = false; // turns by the negative step
    float _originScale = 2.0f;
    engine::Ref<engine::CircleCollider2D> _circleCollider2D;
    std::vector<engine::Ref<engine::GameObject>> _groovePoints;
    std::vector<engine::Ref<engine::GameObject>> _protrusionPoints;
    float _baseRotSpeed = 1.0f;
    std::vector<engine::Ref<GearGear>> ContactGears; // symmetric links to the gears this one meshes with

    GearSizeType SizeType() const { return _sizeType; }
    void SetSizeType(GearSizeType type) { _sizeType = type; }
    float OriginScale() const { return _originScale; }
    void SetOriginScale(float scale) { _originScale = scale; }
    std::span<const engine::Ref<engine::GameObject>> GroovePoints() const { return _groovePoints; }
    std::span<const engine::Ref<engine::GameObject>> ProtrusionPoints() const { return _protrusionPoints; }

    float Radius() const;      // the pitch radius: two gears mesh with their centres Radius + Radius apart
    float ReachRadius() const; // the circle in which other gears count as touching
    glm::vec3 Center() const;

    void UpdateRot();
    // Stops the body and turns this gear so that one of its grooves takes the base gear's tooth nearest to it.
    void SetRot(const GearGear& baseGear);
    // Removes this gear from every linked gear's list, clears its own and stops it.
    void Unlink();
    void Link(GearGear& other);

    // The marker nearest to a point; the first of equals wins; none for an empty list.
    static engine::GameObject* NearestMarker(std::span<const engine::Ref<engine::GameObject>> markers, glm::vec3 point);
    // Turns this gear about its own z axis so that its feature, a point it carries, points at the target.
    void TurnFeatureOnto(glm::vec3 feature, glm::vec3 target);
    // The signed angle in degrees that turns direction v onto direction u, both from the same centre.
    static double SignedTurn(glm::vec2 u, glm::vec2 v);

protected:
    void StopBody();
    float LocalRadius() const;
};

ENGINE_ENUM_NAMES(GearGear::GearSizeType, {GearGear::GearSizeType::Small, "Small"},
                  {GearGear::GearSizeType::Big, "Big"})
