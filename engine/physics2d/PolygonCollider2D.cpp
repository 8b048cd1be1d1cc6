/*
 * Supplies a polygon outline to the collider base class through AddShapes.
 */
#include "engine/physics2d/PolygonCollider2D.h"

#include "engine/object/TypeBuilder.h"

#include <cmath>

namespace engine
{

ENGINE_DEFINE_TYPE(PolygonCollider2D)

void PolygonCollider2D::Describe(TypeBuilder<PolygonCollider2D>& type)
{
    type.Field("points", &PolygonCollider2D::_points);
}

PolygonCollider2D::PolygonCollider2D()
{
    // A pentagon of half a unit, so a fresh collider has a shape to see.
    for (int i = 0; i < 5; ++i)
    {
        // Starts at 90 degrees and steps by 72, counter-clockwise: the first corner is (0, 0.5),
        // the second about (-0.48, 0.15).
        const float a = 1.5707963f + static_cast<float>(i) * 6.2831853f / 5.0f;
        _points.emplace_back(0.5f * std::cos(a), 0.5f * std::sin(a));
    }
}

void PolygonCollider2D::SetPoints(std::span<const glm::vec2> points)
{
    _points.assign(points.begin(), points.end());
    // Called after the points are stored, so anything that reacts to it reads the new outline.
    Changed();
}

void PolygonCollider2D::AddShapes(std::vector<LocalShape2D>& out) const
{
    LocalShape2D shape{LocalShape2D::Kind::Polygon, {}, 0.0f};
    // The offset is added here, so _points itself stays free of it.
    for (glm::vec2 p : _points)
        shape.points.push_back(p + Offset());
    out.push_back(std::move(shape));
}

} // namespace engine
