/*
 * Builds a capsule out of primitive shapes from its size and direction, and reports a change to
 * the base class when either setter gets a new value.
 */
#include "engine/physics2d/CapsuleCollider2D.h"

#include "engine/object/TypeBuilder.h"

#include <algorithm>

namespace engine
{

ENGINE_DEFINE_TYPE(CapsuleCollider2D)

void CapsuleCollider2D::Describe(TypeBuilder<CapsuleCollider2D>& type)
{
    type.Field("size", &CapsuleCollider2D::_size).Field("direction", &CapsuleCollider2D::_direction);
}

void CapsuleCollider2D::SetSize(glm::vec2 size)
{
    if (size != _size)
        _size = size, Changed();
}

void CapsuleCollider2D::SetDirection(CapsuleDirection2D direction)
{
    if (direction != _direction)
        _direction = direction, Changed();
}

void CapsuleCollider2D::AddShapes(std::vector<LocalShape2D>& out) const
{
    // Box2D has no capsule: two circles and the box between their centres.
    const bool vertical = _direction == CapsuleDirection2D::Vertical;
    const float across = vertical ? _size.x : _size.y;
    const float along = vertical ? _size.y : _size.x;
    const float radius = across * 0.5f;
    // The distance from the middle to each round end's centre. The default 0.5 by 1 vertical
    // capsule has radius 0.25 and half 0.25, so its circles sit at y = 0.25 and -0.25 and reach
    // 0.5 each way. The clamp keeps a capsule no longer than it is wide from getting a negative
    // distance.
    const float half = std::max(0.0f, along * 0.5f - radius);
    const glm::vec2 axis = vertical ? glm::vec2(0.0f, 1.0f) : glm::vec2(1.0f, 0.0f);
    const glm::vec2 side = vertical ? glm::vec2(1.0f, 0.0f) : glm::vec2(0.0f, 1.0f);
    const glm::vec2 c = Offset();
    out.push_back({LocalShape2D::Kind::Circle, {c + axis * half}, radius});
    // At zero both circles would coincide and the box would have no area, so the first circle is
    // the whole shape.
    if (half > 0.0f)
    {
        out.push_back({LocalShape2D::Kind::Circle, {c - axis * half}, radius});
        out.push_back({LocalShape2D::Kind::Polygon,
                       {c - axis * half - side * radius, c - axis * half + side * radius,
                        c + axis * half + side * radius, c + axis * half - side * radius},
                       0.0f});
    }
}

} // namespace engine
