/*
 * Cleans 2D outlines and cuts them into convex polygons within Box2D's limits. ConvexPieces welds
 * close points, turns the outline counter-clockwise and compares its area with that of its hull:
 * when they nearly match, a sound hull is the one piece, while a concave outline or one with too
 * many corners goes to Triangulate. Chain only checks and welds, for open lines. The helpers take
 * counter-clockwise as positive, so orientation has to be settled before the area comparison and
 * the clipping. No state is kept between calls.
 */
#include "ShapeBuilder2D.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

namespace engine
{
namespace
{
// 0.005 squared, about 2.5e-5 square units; an outline or a piece has to enclose more than this to
// be kept.
constexpr float MIN_AREA = ShapeBuilder2D::WELD_DISTANCE * ShapeBuilder2D::WELD_DISTANCE;

float Cross(glm::vec2 a, glm::vec2 b)
{
    return a.x * b.y - a.y * b.x;
}

// Shoelace sum, positive for counter-clockwise and negative for clockwise. The square (0,0),
// (1,0), (1,1), (0,1) adds 0 + 1 + 1 + 0 and halves to 1. The modulo joins the last point to the
// first.
float SignedArea(std::span<const glm::vec2> p)
{
    float area = 0.0f;
    for (std::size_t i = 0; i < p.size(); ++i)
        area += Cross(p[i], p[(i + 1) % p.size()]);
    return area * 0.5f;
}

bool Finite(std::span<const glm::vec2> points)
{
    return std::all_of(points.begin(), points.end(),
                       [](glm::vec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); });
}

float DistanceSquared(glm::vec2 a, glm::vec2 b)
{
    const glm::vec2 d = a - b;
    return d.x * d.x + d.y * d.y;
}

// Needs a, b, c in counter-clockwise order. Points on an edge count as inside, so in Triangulate a
// vertex that merely touches a candidate ear blocks it.
bool InTriangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c)
{
    return Cross(b - a, p - a) >= 0.0f && Cross(c - b, p - b) >= 0.0f && Cross(a - c, p - c) >= 0.0f;
}
} // namespace

bool ShapeBuilder2D::ValidRadius(float radius)
{
    return std::isfinite(radius) && radius >= MIN_RADIUS;
}

std::vector<glm::vec2> ShapeBuilder2D::Welded(std::span<const glm::vec2> points, bool closed)
{
    std::vector<glm::vec2> out;
    // Each point is measured against the last one kept, so a run of tiny steps still yields a
    // point once it has moved far enough. 1.0201 is 1.01 squared: the gap must exceed 0.00505, a
    // little rounding room above the weld distance.
    for (glm::vec2 p : points)
        if (out.empty() || DistanceSquared(out.back(), p) > WELD_DISTANCE * WELD_DISTANCE * 1.0201f)
            out.push_back(p);
    // In a loop the last point also neighbours the first, so the tail gives way until that gap is
    // wide enough too.
    if (closed)
        while (out.size() > 1 && DistanceSquared(out.front(), out.back()) < WELD_DISTANCE * WELD_DISTANCE)
            out.pop_back();
    return out;
}

std::vector<glm::vec2> ShapeBuilder2D::ConvexHull(std::span<const glm::vec2> points)
{
    // Monotone chain; collinear points are dropped so that every kept corner turns strictly.
    std::vector<glm::vec2> p(points.begin(), points.end());
    std::sort(p.begin(), p.end(), [](glm::vec2 a, glm::vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    if (p.size() < 3)
        return {};
    std::vector<glm::vec2> hull(2 * p.size());
    std::size_t k = 0;
    for (std::size_t i = 0; i < p.size(); ++i)
    {
        while (k >= 2 && Cross(hull[k - 1] - hull[k - 2], p[i] - hull[k - 2]) <= 0.0f)
            --k;
        hull[k++] = p[i];
    }
    // The way back builds the upper side. Starting t one past the lower chain's count keeps the
    // pops from eating into that chain. The start point is pushed a second time at the end, which
    // is why the resize drops one.
    for (std::size_t i = p.size() - 1, t = k + 1; i > 0; --i)
    {
        while (k >= t && Cross(hull[k - 1] - hull[k - 2], p[i - 1] - hull[k - 2]) <= 0.0f)
            --k;
        hull[k++] = p[i - 1];
    }
    hull.resize(k > 0 ? k - 1 : 0);
    return hull;
}

bool ShapeBuilder2D::SoundConvex(std::span<const glm::vec2> polygon)
{
    if (polygon.size() < 3 || polygon.size() > MAX_POLYGON_VERTICES || SignedArea(polygon) <= MIN_AREA)
        return false;
    for (std::size_t i = 0; i < polygon.size(); ++i)
    {
        const glm::vec2 a = polygon[i];
        const glm::vec2 b = polygon[(i + 1) % polygon.size()];
        const glm::vec2 c = polygon[(i + 2) % polygon.size()];
        if (DistanceSquared(a, b) < WELD_DISTANCE * WELD_DISTANCE || Cross(b - a, c - b) <= 0.0f)
            return false;
    }
    return true;
}

std::vector<std::vector<glm::vec2>> ShapeBuilder2D::ConvexPieces(std::span<const glm::vec2> outline)
{
    if (!Finite(outline))
        return {};
    std::vector<glm::vec2> points = Welded(outline, true);
    if (points.size() < 3 || std::fabs(SignedArea(points)) <= MIN_AREA)
        return {};
    if (SignedArea(points) < 0.0f)
        std::reverse(points.begin(), points.end());
    std::vector<glm::vec2> hull = ConvexHull(points);
    // A convex outline (give or take collinear points) is its own hull.
    if (std::fabs(SignedArea(hull) - SignedArea(points)) <= 1e-4f * std::fabs(SignedArea(hull)))
    {
        // A hull of more than 8 corners falls through to Triangulate, where 9 corners give up to 7
        // triangles. A smaller hull that is not sound yields nothing.
        if (SoundConvex(hull))
            return {std::move(hull)};
        if (hull.size() <= MAX_POLYGON_VERTICES)
            return {};
    }
    return Triangulate(std::move(points));
}

std::vector<std::vector<glm::vec2>> ShapeBuilder2D::Triangulate(std::vector<glm::vec2> outline)
{
    // Ear clipping of a counter-clockwise outline; slivers too thin for Box2D are dropped.
    std::vector<std::vector<glm::vec2>> pieces;
    std::size_t guard = outline.size() * outline.size() + 8;
    while (outline.size() > 3 && guard-- > 0)
    {
        const std::size_t n = outline.size();
        bool clipped = false;
        for (std::size_t i = 0; i < n && !clipped; ++i)
        {
            const glm::vec2 a = outline[(i + n - 1) % n];
            const glm::vec2 b = outline[i];
            const glm::vec2 c = outline[(i + 1) % n];
            if (Cross(b - a, c - b) <= 0.0f)
                continue;
            bool empty = true;
            for (std::size_t j = 0; j < n && empty; ++j)
                if (j != i && j != (i + 1) % n && j != (i + n - 1) % n && InTriangle(outline[j], a, b, c))
                    empty = false;
            if (!empty)
                continue;
            // The ear's tip leaves the outline even when its triangle is too thin to keep;
            // otherwise the same ear would be found again and the outline would never shrink.
            if (const std::vector<glm::vec2> t{a, b, c}; SoundConvex(t))
                pieces.push_back(t);
            outline.erase(outline.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
        }
        if (!clipped)
            break; // a self-crossing outline: keep what was clipped
    }
    if (outline.size() == 3 && SoundConvex(outline))
        pieces.push_back(outline);
    return pieces;
}

std::vector<glm::vec2> ShapeBuilder2D::Chain(std::span<const glm::vec2> points)
{
    if (!Finite(points))
        return {};
    std::vector<glm::vec2> out = Welded(points, false);
    if (out.size() < 2)
        return {};
    return out;
}

} // namespace engine
