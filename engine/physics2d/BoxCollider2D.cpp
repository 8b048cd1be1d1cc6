/*
 * Turns a size and the inherited offset into one four-cornered polygon; setting a different size
 * reports a geometry change to the base class.
 */
#include "engine/physics2d/BoxCollider2D.h"

#include "engine/object/TypeBuilder.h"

namespace engine
{

ENGINE_DEFINE_TYPE(BoxCollider2D)

void BoxCollider2D::Describe(TypeBuilder<BoxCollider2D>& type)
{
    type.Field("size", &BoxCollider2D::_size);
}

void BoxCollider2D::SetSize(glm::vec2 size)
{
    if (size != _size)
        _size = size, Changed();
}

void BoxCollider2D::AddShapes(std::vector<LocalShape2D>& out) const
{
    // Size (2, 1) at offset (0, 0) gives corners from (-1, -0.5) to (1, 0.5).
    const glm::vec2 h = _size * 0.5f;
    const glm::vec2 c = Offset();
    out.push_back(
        {LocalShape2D::Kind::Polygon,
         {c + glm::vec2(-h.x, -h.y), c + glm::vec2(h.x, -h.y), c + glm::vec2(h.x, h.y), c + glm::vec2(-h.x, h.y)},
         0.0f});
}

} // namespace engine
