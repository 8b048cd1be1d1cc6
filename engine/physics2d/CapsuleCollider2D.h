/*
 * Declares a capsule collider described by its full size and the axis it runs along, plus the
 * names of that axis enum.
 */
#pragma once

#include "engine/physics2d/Collider2D.h"

#include <glm/vec2.hpp>

#include <vector>

namespace engine
{

// Picks which component of the size is the length: y for Vertical, x for Horizontal. The other one
// gives the diameter.
enum class CapsuleDirection2D
{
    Vertical,
    Horizontal
};
ENGINE_ENUM_NAMES(CapsuleDirection2D, {CapsuleDirection2D::Vertical, "Vertical"},
                  {CapsuleDirection2D::Horizontal, "Horizontal"})

// A stadium filling `size`: the shorter side is the diameter of its round ends.
class CapsuleCollider2D final : public Collider2D
{
    ENGINE_TYPE(CapsuleCollider2D, Collider2D)
public:
    CapsuleCollider2D() = default;
    glm::vec2 Size() const { return _size; }
    void SetSize(glm::vec2 size);
    CapsuleDirection2D Direction() const { return _direction; }
    void SetDirection(CapsuleDirection2D direction);

protected:
    void AddShapes(std::vector<LocalShape2D>& out) const override;

private:
    // Full extents with the round ends included, not the length of the straight part.
    glm::vec2 _size{0.5f, 1.0f};
    CapsuleDirection2D _direction = CapsuleDirection2D::Vertical;
};

} // namespace engine
