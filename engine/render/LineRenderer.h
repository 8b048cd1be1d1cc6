#pragma once

#include "engine/render/Renderer.h"
#include "engine/runtime/Color.h"

#include <glm/vec3.hpp>

#include <span>
#include <vector>

namespace engine
{

// A polyline of flat segments whose width and colour blend from start to end.
class LineRenderer final : public Renderer
{
    ENGINE_TYPE(LineRenderer, Renderer)
public:
    std::vector<glm::vec3> positions;
    bool useWorldSpace = true; // else the points are in the object's local space
    bool loop = false;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::White();
    Color endColor = Color::White();

    int PositionCount() const { return static_cast<int>(positions.size()); }
    void SetPositionCount(int count);
    void SetPosition(int index, glm::vec3 position); // out of range: logged, ignored
    glm::vec3 GetPosition(int index) const;

    Bounds GetBounds() const override;
    void Render(DrawList& list) const override;

    // One strip through world points, shared with the trail.
    static void AddStrip(DrawList& list, std::span<const glm::vec3> points, float width0, float width1, Color color0,
                         Color color1);

private:
    std::vector<glm::vec3> WorldPoints() const;
};

} // namespace engine
