#pragma once

#include <glm/vec2.hpp>

#include <cstdint>
#include <vector>

namespace engine
{
class Camera;
class Mesh;
class Texture;
class Transform;
} // namespace engine

// Stateless helpers of the texture painter.
class PaintTools
{
public:
    // Keeps a brush centre at least `brushSize` from the low edge and at most `max`: brushSize when value is
    // below it, else max when value is above that, else value.
    static int ClampBrushInt(int value, int brushSize, int max);

    // A texture's RGBA bytes over width × height pixels, row 0 at the bottom; past its edges its edge pixels.
    static std::vector<std::uint8_t> ReadTextureBytes(const engine::Texture& texture, int width, int height);

    // The quad that covers the camera's view just in front of its near plane, in the transform's local space:
    // vertices at the screen points (0, adj.y), (0, h + adj.y), (w + adj.x, h + adj.y), (w + adj.x, adj.y), texture
    // coordinates from (0, 0) at the bottom left.
    static void FullScreenQuad(const engine::Camera& camera, const engine::Transform& transform, glm::vec2 adj,
                               engine::Mesh& mesh);
};
