/*
 * Stores local points and hands them to the collider base as one chain shape, calling Changed
 * after new points are set.
 */
#include "engine/physics2d/EdgeCollider2D.h"

#include "engine/object/TypeBuilder.h"

namespace engine
{

ENGINE_DEFINE_TYPE(EdgeCollider2D)

void EdgeCollider2D::Describe(TypeBuilder<EdgeCollider2D>& type)
{
    type.Field("points", &EdgeCollider2D::_points);
}

void EdgeCollider2D::SetPoints(std::span<const glm::vec2> points)
{
    _points.assign(points.begin(), points.end());
    Changed();
}

void EdgeCollider2D::AddShapes(std::vector<LocalShape2D>& out) const
{
    // The offset is added to copies, so Points() stays as set: (1, 0) with offset (0, 2) goes out
    // as (1, 2).
    LocalShape2D shape{LocalShape2D::Kind::Chain, {}, 0.0f};
    for (glm::vec2 p : _points)
        shape.points.push_back(p + Offset());
    out.push_back(std::move(shape));
}

} // namespace engine
