#pragma once

#include "engine/assets/Texture.h"
#include "engine/runtime/Color.h"
#include "engine/runtime/Rect.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <memory>
#include <span>

namespace engine
{

// A vertex in target pixels from the bottom-left corner, with its straight-alpha colour and texture coordinate
// (v = 0 at the texture's row 0, its bottom).
struct RenderVertex
{
    glm::vec2 position{0.0f};
    std::uint8_t color[4] = {255, 255, 255, 255};
    glm::vec2 uv{0.0f};
};

// Where frames are drawn: a window or an off-screen surface. Targets are the screen or a texture; a texture
// target holds its drawn pixels once EndTarget returns.
class RenderBackend
{
public:
    virtual ~RenderBackend() = default;

    // The drawable size; the window's follows its resizing, the surface's follows Screen.
    virtual glm::ivec2 BeginFrame() = 0;
    virtual void BeginTarget(Texture* target) = 0; // null: the screen
    virtual void Clear(const Rect& pixels, Color color) = 0;
    virtual void SetClip(const Rect& pixels) = 0;
    // Alpha-blended triangles; a null texture draws plain colour.
    virtual void DrawTriangles(const std::shared_ptr<Texture>& texture, std::span<const RenderVertex> vertices,
                               std::span<const int> indices) = 0;
    virtual void EndTarget() = 0;
    // Reads the screen as drawn so far this frame (before Present), row 0 at the bottom.
    virtual bool ReadScreen(Texture& out) = 0;
    virtual void Present() = 0;
};

} // namespace engine
