/*
 * Clamps brush positions, copies texture pixels into a buffer of a requested size and builds a
 * quad over the camera's view.
 */
#include "paint/PaintTools.h"

#include "engine/assets/Texture.h"
#include "engine/object/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cstring>

int PaintTools::ClampBrushInt(int value, int brushSize, int max)
{
    // The low bound is tested first and wins for small values if the bounds cross: value 3 with
    // brushSize 8 and max 5 gives 8.
    if (value < brushSize)
        return brushSize;
    if (value > max)
        return max;
    return value;
}

std::vector<std::uint8_t> PaintTools::ReadTextureBytes(const engine::Texture& texture, int width, int height)
{
    const auto w = static_cast<std::size_t>(std::max(width, 0));
    const auto h = static_cast<std::size_t>(std::max(height, 0));
    std::vector<std::uint8_t> out(w * h * 4, 0);
    // An empty texture gives all-zero pixels; going on would make Height() - 1 wrap and read past
    // the source.
    if (texture.Width() <= 0 || texture.Height() <= 0)
        return out;
    const auto source = texture.Pixels();
    const auto sourceWidth = static_cast<std::size_t>(texture.Width());
    for (std::size_t y = 0; y < h; ++y)
    {
        // Repeats the last row beyond the top: with 4 source rows, rows 4 and 5 both read row 3.
        const std::size_t sy = std::min(y, static_cast<std::size_t>(texture.Height()) - 1);
        for (std::size_t x = 0; x < w; ++x)
        {
            const std::size_t sx = std::min(x, sourceWidth - 1);
            std::memcpy(out.data() + (x + y * w) * 4, source.data() + (sx + sy * sourceWidth) * 4, 4);
        }
    }
    return out;
}

void PaintTools::FullScreenQuad(const engine::Camera& camera, const engine::Transform& transform, glm::vec2 adj,
                                engine::Mesh& mesh)
{
    // A little beyond the near plane, so that the quad isn't clipped.
    const float z = camera.nearClipPlane + 0.1f;
    const auto w = static_cast<float>(camera.PixelWidth());
    const auto h = static_cast<float>(camera.PixelHeight());
    const glm::vec2 corners[4] = {{0.0f, adj.y}, {0.0f, h + adj.y}, {w + adj.x, h + adj.y}, {w + adj.x, adj.y}};
    mesh = engine::Mesh{};
    // Going back through the inverse transform makes the quad land on these screen points when
    // drawn with that transform.
    for (const glm::vec2& corner : corners)
        mesh.vertices.push_back(transform.InverseTransformPoint(camera.ScreenToWorldPoint({corner, z})));
    mesh.uv = {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}};
    mesh.triangles = {0, 1, 2, 0, 2, 3};
    mesh.RecalculateNormals();
    mesh.tangents.assign(4, glm::vec4(1.0f, 0.0f, 0.0f, -1.0f));
}
