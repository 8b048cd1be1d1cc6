#pragma once

#include "engine/physics2d/Collider2D.h"

#include <vector>

namespace engine
{

// A circle of `radius` (local units) around the offset; under uneven scaling the larger axis sizes it.
class CircleCollider2D final : public Collider2D
{
    ENGINE_TYPE(CircleCollider2D, Collider2D)
public:
    CircleCollider2D() = default;
    float Radius() const { return _radius; }
    void SetRadius(float radius);

protected:
    void AddShapes(std::vector<LocalShape2D>& out) const override;

private:
    float _radius = 0.5f;
};

} // namespace engine
