#pragma once

#include "engine/render/RenderBackend.h"
#include "engine/runtime/Color.h"
#include "engine/runtime/Rect.h"

#include <glm/vec2.hpp>

#include <array>
#include <memory>
#include <span>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace engine
{

// Drawing through an SDL renderer, shared by the window and the off-screen surface: upright unmirrored quads as
// rectangle copies, the rest with SDL_RenderGeometry in tiles the software renderer draws safely. Keeps a device
// copy of each texture, uploaded again only when the texture's version changes.
class SdlBackend : public RenderBackend
{
public:
    // Geometry reaching farther than this past the target, in pixels, is cut to it before drawing, as is any
    // triangle larger than a tile.
    static constexpr float CLIP_MARGIN = 256.0f;

    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    void BeginTarget(Texture* target) override;
    void Clear(const Rect& pixels, Color color) override;
    void SetClip(const Rect& pixels) override;
    void DrawTriangles(const std::shared_ptr<Texture>& texture, std::span<const RenderVertex> vertices,
                       std::span<const int> indices) override;
    void EndTarget() override;
    bool ReadScreen(Texture& out) override;

    long UploadCount() const { return _uploads; } // raw texture uploads since creation

protected:
    SdlBackend();
    // The renderer drawn with; owned by the subclass, which calls ReleaseTextures before destroying it.
    void UseRenderer(SDL_Renderer* renderer, glm::ivec2 screenSize);
    void ReleaseTextures();
    void DropExpiredTextures();
    SDL_Renderer* Renderer() const { return _renderer; }

    bool _doubleTinyTextures = false; // the software renderer's sampling needs it

private:
    struct Cache;
    bool ReadTarget(int width, int height, Texture& out);
    int DeviceScale(int width, int height) const;
    void Upload(SDL_Texture* device, const Texture& texture);
    bool CopyQuad(SDL_Texture* device, const SDL_Vertex& topLeft, const SDL_Vertex& bottomRight,
                  std::vector<SDL_Vertex>& pending);
    void AddTriangle(const Texture* texture, SDL_Texture* device, const SDL_Vertex& a, const SDL_Vertex& b,
                     const SDL_Vertex& c, std::vector<SDL_Vertex>& pending);
    void AddPiece(const Texture* texture, SDL_Texture* device, std::array<SDL_Vertex, 3> piece,
                  std::vector<SDL_Vertex>& pending);
    void FlushTriangles(SDL_Texture* device, std::vector<SDL_Vertex>& pending);

    SDL_Renderer* _renderer = nullptr;
    std::unique_ptr<Cache> _cache;
    glm::ivec2 _screenSize{0};
    glm::ivec2 _targetSize{0};
    Texture* _target = nullptr;
    long _uploads = 0;
    bool _software = false; // SDL's software renderer, whose triangles truncate to whole pixels and texels
};

} // namespace engine
