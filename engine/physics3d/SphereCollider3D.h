#pragma once

#include "engine/physics3d/Collider3D.h"

#include <glm/vec3.hpp>

namespace engine
{

// A sphere of `radius` (local units); under uneven scaling the largest axis sizes it.
class SphereCollider3D final : public Collider3D
{
    ENGINE_TYPE(SphereCollider3D, Collider3D)
public:
    SphereCollider3D() = default;
    float Radius() const { return _radius; }
    void SetRadius(float radius);

protected:
    std::unique_ptr<btCollisionShape> MakeShape(glm::vec3 scale) override;

private:
    float _radius = 0.5f;
};

} // namespace engine
