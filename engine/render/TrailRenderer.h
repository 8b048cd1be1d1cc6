#pragma once

#include "engine/render/Renderer.h"
#include "engine/runtime/Color.h"

#include <glm/vec3.hpp>

#include <deque>

namespace engine
{

// A strip behind a moving object: points drop out `time` seconds after they were left.
class TrailRenderer final : public Renderer
{
    ENGINE_TYPE(TrailRenderer, Renderer)
public:
    float time = 1.0f;
    float startWidth = 0.2f; // at the object
    float endWidth = 0.0f;   // at the oldest point
    Color startColor = Color::White();
    Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
    float minVertexDistance = 0.05f;
    bool emitting = true;

    void Clear() { _points.clear(); }
    int PositionCount() const { return static_cast<int>(_points.size()); }

    Bounds GetBounds() const override;
    void Render(DrawList& list) const override;

protected:
    void LateUpdate() override;
    void OnEnable() override { Clear(); }

private:
    struct Point
    {
        glm::vec3 position;
        double time;
    };
    std::deque<Point> _points; // oldest first
};

} // namespace engine
