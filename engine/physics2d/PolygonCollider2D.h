#pragma once

#include "engine/physics2d/Collider2D.h"

#include <glm/vec2.hpp>

#include <span>
#include <vector>

namespace engine
{

// An outline of local points around the offset; concave outlines and more than Box2D's eight corners are cut
// into convex pieces.
class PolygonCollider2D final : public Collider2D
{
    ENGINE_TYPE(PolygonCollider2D, Collider2D)
public:
    PolygonCollider2D();
    const std::vector<glm::vec2>& Points() const { return _points; }
    void SetPoints(std::span<const glm::vec2> points);

protected:
    void AddShapes(std::vector<LocalShape2D>& out) const override;

private:
    std::vector<glm::vec2> _points;
};

} // namespace engine
