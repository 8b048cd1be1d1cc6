/*
 * Converts points between world, viewport and screen, chooses and orders cameras, and tests boxes
 * against the view. The conversions meet in viewport space: the transform and projection lead from
 * there to the world, PixelRect to the screen. Depth passes through as z, so a perspective point
 * only returns to its place with the z it came with. Results are worked out from the current
 * fields at each call, so changes to a camera take effect at once.
 */
#include "engine/render/Camera.h"

#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/render/RenderTexture.h"
#include "engine/runtime/Screen.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace engine
{

ENGINE_DEFINE_TYPE(Camera)

void Camera::Describe(TypeBuilder<Camera>& type)
{
    type.Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("depth", &Camera::depth)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("clearFlags", &Camera::clearFlags)
        .Field("rect", &Camera::rect)
        .Field("cullingMask", &Camera::cullingMask)
        .Field("targetTexture", &Camera::targetTexture);
}

Camera* Camera::Main()
{
    for (Camera* camera : FindObjectsOfType<Camera>())
        if (camera->Enabled() && camera->CompareTag(MAIN_TAG))
            return camera;
    return nullptr;
}

Camera* Camera::MainAmong(std::span<Camera* const> enabled)
{
    for (Camera* camera : enabled)
        if (camera->CompareTag(MAIN_TAG))
            return camera;
    return nullptr;
}

std::vector<Camera*> Camera::AllCameras()
{
    std::vector<Camera*> cameras;
    for (Camera* camera : FindObjectsOfType<Camera>())
        if (camera->Enabled())
            cameras.push_back(camera);
    SortByDepth(cameras);
    return cameras;
}

void Camera::SortByDepth(std::vector<Camera*>& cameras)
{
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
}

glm::ivec2 Camera::TargetSize() const
{
    if (targetTexture)
        return {targetTexture->Width(), targetTexture->Height()};
    return Screen::Size();
}

Rect Camera::PixelRect() const
{
    const glm::vec2 size(TargetSize());
    // Clamps the edges and not the width, so a rectangle hanging off the target is cut: x -0.5
    // with width 1 runs from 0 to 0.5, or 400 pixels of an 800 pixel target. One wholly outside
    // gets zero size.
    const float x0 = std::clamp(rect.x, 0.0f, 1.0f);
    const float y0 = std::clamp(rect.y, 0.0f, 1.0f);
    const float x1 = std::clamp(rect.x + rect.width, 0.0f, 1.0f);
    const float y1 = std::clamp(rect.y + rect.height, 0.0f, 1.0f);
    return {x0 * size.x, y0 * size.y, std::max(0.0f, x1 - x0) * size.x, std::max(0.0f, y1 - y0) * size.y};
}

float Camera::Aspect() const
{
    const Rect r = PixelRect();
    // A rectangle without height gives 1 instead of a division by zero.
    return r.height > 0.0f ? r.width / r.height : 1.0f;
}

glm::vec3 Camera::WorldToCameraSpace(glm::vec3 world) const
{
    const Transform& t = GetTransform();
    // Undoes position, then rotation. Scale is left out, so depths stay in world units.
    return glm::inverse(t.Rotation()) * (world - t.Position());
}

glm::vec3 Camera::ViewportToWorldPoint(glm::vec3 viewport) const
{
    // Half the view's height at this depth: constant when orthographic, growing with z in
    // perspective. At 60 degrees and z 10 it is 10 * tan(30°), about 5.77.
    const float halfHeight = orthographic ? orthographicSize : viewport.z * std::tan(glm::radians(fieldOfView) * 0.5f);
    const glm::vec3 local{(viewport.x * 2.0f - 1.0f) * halfHeight * Aspect(), (viewport.y * 2.0f - 1.0f) * halfHeight,
                          viewport.z};
    const Transform& t = GetTransform();
    return t.Position() + t.Rotation() * local;
}

glm::vec3 Camera::WorldToViewportPoint(glm::vec3 world) const
{
    const glm::vec3 local = WorldToCameraSpace(world);
    float halfHeight = orthographicSize;
    // The absolute depth keeps a point behind the camera from being mirrored; its negative z is
    // what tells it apart. The floor avoids dividing by zero at the camera itself.
    if (!orthographic)
        halfHeight = std::max(std::abs(local.z), 1e-6f) * std::tan(glm::radians(fieldOfView) * 0.5f);
    // A view without height puts every point at the centre.
    if (halfHeight == 0.0f)
        return {0.5f, 0.5f, local.z};
    return {local.x / (halfHeight * Aspect()) * 0.5f + 0.5f, local.y / halfHeight * 0.5f + 0.5f, local.z};
}

glm::vec3 Camera::ScreenToViewportPoint(glm::vec3 screen) const
{
    const Rect r = PixelRect();
    // With x 400 and width 400, screen x 600 gives 0.5. An empty side gives 0.
    return {r.width > 0 ? (screen.x - r.x) / r.width : 0.0f, r.height > 0 ? (screen.y - r.y) / r.height : 0.0f,
            screen.z};
}

glm::vec3 Camera::ViewportToScreenPoint(glm::vec3 viewport) const
{
    const Rect r = PixelRect();
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screen) const
{
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const
{
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Ray Camera::ScreenPointToRay(glm::vec2 screen) const
{
    const glm::vec3 nearPoint = ScreenToWorldPoint({screen, nearClipPlane});
    if (orthographic)
        return {nearPoint, GetTransform().Forward()};
    // Perspective rays fan out from the camera's position. With a near plane of 0 the near point
    // is that position, and normalising a zero vector would give NaN, so the forward axis is used.
    const glm::vec3 direction = nearPoint - GetTransform().Position();
    return {nearPoint, glm::length(direction) > 0.0f ? glm::normalize(direction) : GetTransform().Forward()};
}

bool Camera::Sees(const Bounds& bounds) const
{
    const glm::vec3 lo = bounds.Min();
    const glm::vec3 hi = bounds.Max();
    // As WorldToCameraSpace, with the camera's transform read once rather than at each corner.
    const Transform& t = GetTransform();
    const glm::quat inverse = glm::inverse(t.Rotation());
    const glm::vec3 position = t.Position();
    std::array<glm::vec3, 8> corners;
    // The bits of i pick the sides: 5, binary 101, takes hi.x, lo.y and hi.z.
    for (int i = 0; i < 8; ++i)
        corners[i] = inverse * (glm::vec3{i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z} - position);
    // This box encloses the turned corners and can be larger than `bounds`, so the depth and
    // orthographic tests lean towards seeing.
    const Bounds local = Bounds::Enclosing(corners);
    if (local.Max().z < nearClipPlane || local.Min().z > farClipPlane)
        return false;
    if (orthographic)
    {
        const float halfHeight = orthographicSize;
        const float halfWidth = halfHeight * Aspect();
        return local.Max().x >= -halfWidth && local.Min().x <= halfWidth && local.Max().y >= -halfHeight &&
               local.Min().y <= halfHeight;
    }
    // Perspective: the box's corners in front of the camera, projected, must overlap the viewport.
    const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    glm::vec2 vmin(1e30f);
    glm::vec2 vmax(-1e30f);
    for (const glm::vec3& c : corners)
    {
        // Corners behind the near plane are treated as lying on it, which keeps the divisor
        // positive and stops those behind the camera from flipping sides: with near 0.3, a z of -2
        // becomes 0.3.
        const float z = std::max(c.z, nearClipPlane);
        // Here the view spans -1 to 1 on both axes, not the 0 to 1 of viewport points.
        const glm::vec2 v{c.x / (z * tanHalf * Aspect()), c.y / (z * tanHalf)};
        vmin = glm::min(vmin, v);
        vmax = glm::max(vmax, v);
    }
    return vmax.x >= -1.0f && vmin.x <= 1.0f && vmax.y >= -1.0f && vmin.y <= 1.0f;
}

} // namespace engine
