/*
 * Projects world triangles into target pixels and collects them in batches by texture. The
 * constructor copies the camera's transform, pixel rectangle and projection, so Project reads
 * nothing from the camera for each vertex and later camera changes do not reach the list. AddQuad
 * passes through AddTriangles, which appends to the batch chosen by BatchFor.
 */
#include "engine/render/DrawList.h"

#include "engine/object/Transform.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Rect.h"

#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace engine
{
namespace
{

std::uint8_t ToByte(float channel)
{
    // Clamped first because a value past 255 would wrap in a byte. 0.5 gives 127.5, rounded to
    // 128.
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

} // namespace

DrawList::DrawList(const Camera& camera) : _camera(camera)
{
    const Transform& t = camera.GetTransform();
    _position = t.Position();
    _inverseRotation = glm::inverse(t.Rotation());
    const Rect r = camera.PixelRect();
    _pixelOrigin = {r.x, r.y};
    _pixelSize = {r.width, r.height};
    _orthographic = camera.orthographic;
    const float halfHeight =
        _orthographic ? camera.orthographicSize : std::tan(glm::radians(camera.fieldOfView) * 0.5f);
    _halfView = {halfHeight * camera.Aspect(), halfHeight};
}

glm::vec3 DrawList::Project(glm::vec3 world) const
{
    const glm::vec3 local = _inverseRotation * (world - _position);
    glm::vec2 half = _halfView;
    // In perspective _halfView holds tangents, so the depth scales them to the view's half size
    // there, as in Camera::WorldToViewportPoint; the two must agree.
    if (!_orthographic)
        half *= std::max(std::abs(local.z), 1e-6f);
    if (half.x == 0.0f || half.y == 0.0f)
        return {_pixelOrigin, local.z};
    // With half height 5 and a rectangle 100 pixels high, local y 2.5 gives 0.75, or 75 pixels
    // above the origin.
    const glm::vec2 viewport = glm::vec2(local.x, local.y) / half * 0.5f + 0.5f;
    return {_pixelOrigin + viewport * _pixelSize, local.z};
}

DrawBatch& DrawList::BatchFor(const std::shared_ptr<Texture>& texture)
{
    // Looks only at the last batch, so textures A, B, A make three batches; joining the second A
    // to the first would draw it before B. The returned reference holds until another batch is
    // added.
    if (_batches.empty() || _batches.back().texture != texture)
        _batches.push_back(DrawBatch{texture, {}, {}});
    return _batches.back();
}

void DrawList::AddTriangles(const std::shared_ptr<Texture>& texture, std::span<const glm::vec3> world,
                            std::span<const glm::vec2> uv, std::span<const Color> colors, std::span<const int> indices)
{
    if (world.empty() || indices.empty() || colors.empty())
        return;
    DrawBatch& batch = BatchFor(texture);
    // A call's indices start at 0, so they are shifted past the vertices already there: after 4
    // vertices, index 2 becomes 6.
    const int base = static_cast<int>(batch.vertices.size());
    for (std::size_t i = 0; i < world.size(); ++i)
    {
        RenderVertex v;
        v.position = glm::vec2(Project(world[i]));
        // Any count other than one a vertex uses the first colour throughout.
        const Color& c = colors.size() == world.size() ? colors[i] : colors[0];
        v.color[0] = ToByte(c.r);
        v.color[1] = ToByte(c.g);
        v.color[2] = ToByte(c.b);
        v.color[3] = ToByte(c.a);
        if (i < uv.size())
            v.uv = uv[i];
        batch.vertices.push_back(v);
    }
    for (const int index : indices)
        if (index >= 0 && static_cast<std::size_t>(index) < world.size())
            batch.indices.push_back(base + index);
}

void DrawList::AddQuad(const std::shared_ptr<Texture>& texture, const glm::vec3 (&corners)[4], glm::vec2 uvMin,
                       glm::vec2 uvMax, Color color)
{
    // Two triangles sharing the diagonal from bottom-left to top-right.
    static constexpr int QUAD[6] = {0, 1, 2, 0, 2, 3};
    const glm::vec2 uv[4] = {uvMin, {uvMax.x, uvMin.y}, uvMax, {uvMin.x, uvMax.y}};
    AddTriangles(texture, corners, uv, std::span<const Color>(&color, 1), QUAD);
}

} // namespace engine
