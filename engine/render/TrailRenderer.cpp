/*
 * Records where the object has been and draws those positions as one strip through LineRenderer.
 * LateUpdate drops aged points from the front of `_points` and may add the current position at the
 * back. GetBounds and Render read that list and also add the object's present position, so the
 * strip reaches the object between recorded points.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/render/DrawList.h"
#include "engine/render/LineRenderer.h"
#include "engine/runtime/Time.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <vector>

namespace engine
{

ENGINE_DEFINE_TYPE(TrailRenderer)

void TrailRenderer::Describe(TypeBuilder<TrailRenderer>& type)
{
    type.Field("time", &TrailRenderer::time)
        .Field("startWidth", &TrailRenderer::startWidth)
        .Field("endWidth", &TrailRenderer::endWidth)
        .Field("startColor", &TrailRenderer::startColor)
        .Field("endColor", &TrailRenderer::endColor)
        .Field("minVertexDistance", &TrailRenderer::minVertexDistance)
        .Field("emitting", &TrailRenderer::emitting)
        .Operation("Clear", &TrailRenderer::Clear);
}

void TrailRenderer::LateUpdate()
{
    const double now = Time::time();
    // Points are stored oldest first, so the loop can stop at the first one still young enough.
    while (!_points.empty() && now - _points.front().time > time)
        _points.pop_front();
    const glm::vec3 here = GetTransform().Position();
    // With the default 0.05, a move of 0.03 since the last point adds nothing. An empty trail
    // takes its first point at once.
    if (emitting && (_points.empty() || glm::distance(_points.back().position, here) >= minVertexDistance))
        _points.push_back({here, now});
}

Bounds TrailRenderer::GetBounds() const
{
    std::vector<glm::vec3> points{GetTransform().Position()};
    for (const auto& p : _points)
        points.push_back(p.position);
    Bounds b = Bounds::Enclosing(points);
    const float half = std::max(startWidth, endWidth) * 0.5f;
    // Half the wider end is added around the centre line: widths 0.2 and 0.0 add 0.1 in x and y.
    b.extents += glm::vec3(half, half, 0.0f);
    return b;
}

void TrailRenderer::Render(DrawList& list) const
{
    std::vector<glm::vec3> points;
    points.push_back(GetTransform().Position());
    // Newest to oldest, so that startWidth and startColor fall at the object. Coincident points
    // are left out because a segment without length has no direction.
    for (auto it = _points.rbegin(); it != _points.rend(); ++it)
        if (glm::distance(it->position, points.back()) > 0.0f)
            points.push_back(it->position);
    const Color m = MaterialColor();
    const auto tint = [&](Color c) { return Color{c.r * m.r, c.g * m.g, c.b * m.b, c.a * m.a}; };
    LineRenderer::AddStrip(list, points, startWidth, endWidth, tint(startColor), tint(endColor));
}

} // namespace engine
