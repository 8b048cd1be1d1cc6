#pragma once

#include "engine/physics2d/Collider2D.h"

#include <glm/vec2.hpp>

#include <vector>

namespace engine
{

// A rectangle of `size` around the offset, in the object's local units.
class BoxCollider2D final : public Collider2D
{
    ENGINE_TYPE(BoxCollider2D, Collider2D)
public:
    BoxCollider2D() = default;
    glm::vec2 Size() const { return _size; }
    void SetSize(glm::vec2 size);

protected:
    void AddShapes(std::vector<LocalShape2D>& out) const override;

private:
    glm::vec2 _size{1.0f, 1.0f};
};

} // namespace engine
