/*
 * Supplies a single circle at the collider's offset.
 */
#include "engine/physics2d/CircleCollider2D.h"

#include "engine/object/TypeBuilder.h"

namespace engine
{

ENGINE_DEFINE_TYPE(CircleCollider2D)

void CircleCollider2D::Describe(TypeBuilder<CircleCollider2D>& type)
{
    type.Field("radius", &CircleCollider2D::_radius);
}

void CircleCollider2D::SetRadius(float radius)
{
    if (radius != _radius)
        _radius = radius, Changed();
}

void CircleCollider2D::AddShapes(std::vector<LocalShape2D>& out) const
{
    // The radius goes out unscaled and unchecked; Collider2D::Rebuild scales it and leaves out a
    // circle whose result is not valid.
    out.push_back({LocalShape2D::Kind::Circle, {Offset()}, _radius});
}

} // namespace engine
