#pragma once

#include "engine/physics2d/Collider2D.h"

#include <glm/vec2.hpp>

#include <span>
#include <vector>

namespace engine
{

// An open line through local points around the offset (ground, walls, slopes); it has no inside.
class EdgeCollider2D final : public Collider2D
{
    ENGINE_TYPE(EdgeCollider2D, Collider2D)
public:
    EdgeCollider2D() = default;
    const std::vector<glm::vec2>& Points() const { return _points; }
    void SetPoints(std::span<const glm::vec2> points);

protected:
    void AddShapes(std::vector<LocalShape2D>& out) const override;

private:
    std::vector<glm::vec2> _points{{-0.5f, 0.0f}, {0.5f, 0.0f}};
};

} // namespace engine
