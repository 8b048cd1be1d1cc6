/*
 * Builds a flat ribbon of quads from a list of points, one quad a segment, with width and colour
 * blended along it. Render and GetBounds both start from WorldPoints, which applies the transform
 * and closes the loop, so the drawing and its bounds follow the same path. AddStrip uses no member
 * state and takes points already in world space.
 */
#include "engine/render/LineRenderer.h"

#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/render/DrawList.h"
#include "engine/runtime/Log.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace engine
{

ENGINE_DEFINE_TYPE(LineRenderer)

void LineRenderer::Describe(TypeBuilder<LineRenderer>& type)
{
    type.Field("positions", &LineRenderer::positions)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace)
        .Field("loop", &LineRenderer::loop)
        .Field("startWidth", &LineRenderer::startWidth)
        .Field("endWidth", &LineRenderer::endWidth)
        .Field("startColor", &LineRenderer::startColor)
        .Field("endColor", &LineRenderer::endColor);
}

void LineRenderer::SetPositionCount(int count)
{
    // A negative count empties the line. Growing keeps the present points and adds new ones at the
    // origin; shrinking drops the tail.
    positions.resize(static_cast<std::size_t>(std::max(0, count)), glm::vec3(0.0f));
}

void LineRenderer::SetPosition(int index, glm::vec3 position)
{
    if (index < 0 || index >= PositionCount())
    {
        Log::RuntimeError("LineRenderer on " + Name() + ": position " + std::to_string(index) + " of " +
                          std::to_string(PositionCount()));
        return;
    }
    positions[static_cast<std::size_t>(index)] = position;
}

glm::vec3 LineRenderer::GetPosition(int index) const
{
    // Unlike SetPosition, a bad index is not logged here and reads as the origin.
    if (index < 0 || index >= PositionCount())
        return glm::vec3(0.0f);
    return positions[static_cast<std::size_t>(index)];
}

std::vector<glm::vec3> LineRenderer::WorldPoints() const
{
    std::vector<glm::vec3> points = positions;
    if (!useWorldSpace)
        for (auto& p : points)
            p = GetTransform().TransformPoint(p);
    // Two points are left open, since a closing segment would only retrace the first. Three points
    // become four, giving three segments.
    if (loop && points.size() > 2)
        points.push_back(points.front());
    return points;
}

Bounds LineRenderer::GetBounds() const
{
    const auto points = WorldPoints();
    if (points.empty())
        return {GetTransform().Position(), glm::vec3(0.0f)};
    Bounds b = Bounds::Enclosing(points);
    // Blended widths stay between the two ends, so half the wider one covers the whole strip.
    // Depth gets no margin because the strip widens only in x and y.
    const float half = std::max(startWidth, endWidth) * 0.5f;
    b.extents += glm::vec3(half, half, 0.0f);
    return b;
}

void LineRenderer::Render(DrawList& list) const
{
    const Color m = MaterialColor();
    const auto tint = [&](Color c) { return Color{c.r * m.r, c.g * m.g, c.b * m.b, c.a * m.a}; };
    AddStrip(list, WorldPoints(), startWidth, endWidth, tint(startColor), tint(endColor));
}

void LineRenderer::AddStrip(DrawList& list, std::span<const glm::vec3> points, float width0, float width1, Color color0,
                            Color color1)
{
    // This also keeps `last` from being zero or wrapping around.
    if (points.size() < 2)
        return;
    // Blending goes by point index, not by distance: with five points the second segment runs from
    // 0.25 to 0.5, however long it is.
    const float last = static_cast<float>(points.size() - 1);
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
    {
        const glm::vec3 a = points[i];
        const glm::vec3 b = points[i + 1];
        const glm::vec2 d(b.x - a.x, b.y - a.y);
        // A repeated point, or a step along z alone, has no direction in the plane to normalize.
        if (glm::length(d) <= 0.0f)
            continue;
        // The direction turned a quarter counterclockwise: (1, 0) gives (0, 1).
        const glm::vec3 n = glm::vec3(glm::normalize(glm::vec2(-d.y, d.x)), 0.0f);
        const float ta = static_cast<float>(i) / last;
        const float tb = static_cast<float>(i + 1) / last;
        const float wa = (width0 + (width1 - width0) * ta) * 0.5f;
        const float wb = (width0 + (width1 - width0) * tb) * 0.5f;
        // The corners run around the quad, and `colors` must keep the same order: a, b, b, a.
        const glm::vec3 corners[4] = {a - n * wa, b - n * wb, b + n * wb, a + n * wa};
        const Color ca = Lerp(color0, color1, ta);
        const Color cb = Lerp(color0, color1, tb);
        const Color colors[4] = {ca, cb, cb, ca};
        static constexpr int QUAD[6] = {0, 1, 2, 0, 2, 3};
        list.AddTriangles(nullptr, corners, {}, colors, QUAD);
    }
}

} // namespace engine
