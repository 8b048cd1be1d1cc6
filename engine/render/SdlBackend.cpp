#include "engine/render/SdlBackend.h"

#include "engine/runtime/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

namespace engine
{
namespace
{

struct TextureDeleter
{
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
};
using TextureHandle = std::unique_ptr<SDL_Texture, TextureDeleter>;

SDL_Rect ToSdl(const Rect& r, int targetHeight)
{
    const int x0 = static_cast<int>(std::lround(r.x));
    const int y0 = static_cast<int>(std::lround(r.y));
    const int x1 = static_cast<int>(std::lround(r.x + r.width));
    const int y1 = static_cast<int>(std::lround(r.y + r.height));
    return {x0, targetHeight - y1, x1 - x0, y1 - y0};
}

// SDL's software renderer reads outside its buffers when a triangle reaches far past the target (a sprite much
// larger than the screen, or flung off it), so such geometry is cut to the target's rectangle first.
struct ClipVertex
{
    float x, y, r, g, b, a, u, v;
};

ClipVertex Lerp(const ClipVertex& p, const ClipVertex& q, float t)
{
    auto mix = [t](float a, float b) { return a + (b - a) * t; };
    return {mix(p.x, q.x), mix(p.y, q.y), mix(p.r, q.r), mix(p.g, q.g),
            mix(p.b, q.b), mix(p.a, q.a), mix(p.u, q.u), mix(p.v, q.v)};
}

// Keeps the part of the polygon where the coordinate (x when `onX`) is on the kept side of `limit`.
void ClipEdge(std::vector<ClipVertex>& polygon, std::vector<ClipVertex>& scratch, bool onX, float limit, bool keepBelow)
{
    scratch.clear();
    auto inside = [&](const ClipVertex& c)
    { return keepBelow ? (onX ? c.x : c.y) <= limit : (onX ? c.x : c.y) >= limit; };
    for (std::size_t i = 0; i < polygon.size(); ++i)
    {
        const ClipVertex& current = polygon[i];
        const ClipVertex& next = polygon[(i + 1) % polygon.size()];
        if (inside(current))
            scratch.push_back(current);
        if (inside(current) != inside(next))
        {
            const float from = onX ? current.x : current.y;
            const float to = onX ? next.x : next.y;
            scratch.push_back(Lerp(current, next, (limit - from) / (to - from)));
        }
    }
    polygon.swap(scratch);
}

ClipVertex ToClip(const SDL_Vertex& v)
{
    return {v.position.x,
            v.position.y,
            static_cast<float>(v.color.r),
            static_cast<float>(v.color.g),
            static_cast<float>(v.color.b),
            static_cast<float>(v.color.a),
            v.tex_coord.x,
            v.tex_coord.y};
}

SDL_Vertex ToSdl(const ClipVertex& c)
{
    auto byte = [](float value) { return static_cast<Uint8>(std::clamp(std::lround(value), 0L, 255L)); };
    return {{c.x, c.y}, {byte(c.r), byte(c.g), byte(c.b), byte(c.a)}, {c.u, c.v}};
}

} // namespace

struct SdlBackend::Cache
{
    struct Entry
    {
        std::weak_ptr<Texture> source;
        TextureHandle device;
        std::uint64_t version = 0;
        int width = 0;
        int height = 0;
        FilterMode filter = FilterMode::Point;
    };
    std::unordered_map<const Texture*, Entry> textures;
    std::unordered_map<const Texture*, TextureHandle> targets;
    std::vector<SDL_Vertex> vertices;
    std::vector<SDL_Vertex> clipped;
    std::vector<ClipVertex> polygon;
    std::vector<ClipVertex> scratch;
};

SdlBackend::SdlBackend() : _cache(std::make_unique<Cache>()) {}

SdlBackend::~SdlBackend() = default;

void SdlBackend::UseRenderer(SDL_Renderer* renderer, glm::ivec2 screenSize)
{
    _renderer = renderer;
    _screenSize = screenSize;
    _targetSize = screenSize;
}

void SdlBackend::ReleaseTextures()
{
    _cache->textures.clear();
    _cache->targets.clear();
}

void SdlBackend::DropExpiredTextures()
{
    std::erase_if(_cache->textures, [](const auto& entry) { return entry.second.source.expired(); });
}

void SdlBackend::BeginTarget(Texture* target)
{
    _target = target;
    if (!_renderer)
        return;
    if (!target)
    {
        SDL_SetRenderTarget(_renderer, nullptr);
        _targetSize = _screenSize;
    }
    else
    {
        TextureHandle& device = _cache->targets[target];
        int w = 0;
        int h = 0;
        if (device)
            SDL_QueryTexture(device.get(), nullptr, nullptr, &w, &h);
        if (!device || w != target->Width() || h != target->Height())
            device.reset(SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, target->Width(),
                                           target->Height()));
        if (!device || SDL_SetRenderTarget(_renderer, device.get()) != 0)
        {
            Log::RuntimeError(std::string("render: cannot draw into a texture: ") + SDL_GetError());
            _target = nullptr;
            SDL_SetRenderTarget(_renderer, nullptr);
        }
        _targetSize = {target->Width(), target->Height()};
    }
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
}

void SdlBackend::Clear(const Rect& pixels, Color color)
{
    if (!_renderer)
        return;
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    const auto byte = [](float c) { return static_cast<Uint8>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f)); };
    SDL_SetRenderDrawColor(_renderer, byte(color.r), byte(color.g), byte(color.b), byte(color.a));
    const SDL_Rect r = ToSdl(pixels, _targetSize.y);
    SDL_RenderFillRect(_renderer, &r);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
}

void SdlBackend::SetClip(const Rect& pixels)
{
    if (!_renderer)
        return;
    const SDL_Rect r = ToSdl(pixels, _targetSize.y);
    SDL_RenderSetClipRect(_renderer, &r);
}

int SdlBackend::DeviceScale(int width, int height) const
{
    // SDL's software renderer samples a 2 x 2 texture stretched by geometry as its first texel only; the same
    // picture at twice the size draws right.
    return _doubleTinyTextures && width == 2 && height == 2 ? 2 : 1;
}

void SdlBackend::Upload(SDL_Texture* device, const Texture& texture)
{
    const int scale = DeviceScale(texture.Width(), texture.Height());
    if (scale == 1)
    {
        SDL_UpdateTexture(device, nullptr, texture.Pixels().data(), texture.Width() * 4);
        return;
    }
    const int w = texture.Width() * scale;
    const int h = texture.Height() * scale;
    std::vector<std::uint8_t> bigger(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            std::memcpy(&bigger[(static_cast<std::size_t>(y) * w + x) * 4],
                        &texture.Pixels()[(static_cast<std::size_t>(y / scale) * texture.Width() + x / scale) * 4], 4);
    SDL_UpdateTexture(device, nullptr, bigger.data(), w * 4);
}

void SdlBackend::DrawTriangles(const std::shared_ptr<Texture>& texture, std::span<const RenderVertex> vertices,
                               std::span<const int> indices)
{
    if (!_renderer || vertices.empty() || indices.empty())
        return;
    SDL_Texture* device = nullptr;
    if (texture && texture->Width() > 0 && texture->Height() > 0)
    {
        Cache::Entry& entry = _cache->textures[texture.get()];
        bool fresh = false;
        // A texture freed and another made at the same address must not inherit the old device copy.
        const bool stale = entry.source.lock() != texture;
        if (stale || !entry.device || entry.width != texture->Width() || entry.height != texture->Height())
        {
            entry = Cache::Entry{};
            entry.source = texture;
            entry.width = texture->Width();
            entry.height = texture->Height();
            const int scale = DeviceScale(entry.width, entry.height);
            entry.device.reset(SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                                 entry.width * scale, entry.height * scale));
            if (!entry.device)
            {
                Log::RuntimeError("render: cannot make a device texture for " + texture->Name() + ": " +
                                  SDL_GetError());
                _cache->textures.erase(texture.get());
                return;
            }
            SDL_SetTextureBlendMode(entry.device.get(), SDL_BLENDMODE_BLEND);
            fresh = true;
        }
        // Our row 0 (the bottom) goes up first and becomes SDL's top row, so v maps to SDL's t unchanged.
        if (entry.version != texture->Version())
        {
            Upload(entry.device.get(), *texture);
            entry.version = texture->Version();
            ++_uploads;
        }
        if (fresh || entry.filter != texture->filterMode)
        {
            entry.filter = texture->filterMode;
            SDL_SetTextureScaleMode(entry.device.get(),
                                    entry.filter == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        }
        device = entry.device.get();
    }
    auto& out = _cache->vertices;
    out.resize(vertices.size());
    const float height = static_cast<float>(_targetSize.y);
    for (std::size_t i = 0; i < vertices.size(); ++i)
    {
        const RenderVertex& v = vertices[i];
        out[i].position = {v.position.x, height - v.position.y};
        out[i].color = {v.color[0], v.color[1], v.color[2], v.color[3]};
        out[i].tex_coord = {v.uv.x, v.uv.y};
    }
    const float width = static_cast<float>(_targetSize.x);
    bool far = false;
    for (const SDL_Vertex& v : out)
        far = far || v.position.x < -CLIP_MARGIN || v.position.y < -CLIP_MARGIN || v.position.x > width + CLIP_MARGIN ||
              v.position.y > height + CLIP_MARGIN;
    if (!far)
    {
        SDL_RenderGeometry(_renderer, device, out.data(), static_cast<int>(out.size()), indices.data(),
                           static_cast<int>(indices.size()));
        return;
    }
    auto& clipped = _cache->clipped;
    auto& polygon = _cache->polygon;
    clipped.clear();
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3)
    {
        polygon.clear();
        for (std::size_t k = 0; k < 3; ++k)
        {
            const int index = indices[i + k];
            if (index < 0 || static_cast<std::size_t>(index) >= out.size())
                break;
            polygon.push_back(ToClip(out[static_cast<std::size_t>(index)]));
        }
        if (polygon.size() < 3)
            continue;
        ClipEdge(polygon, _cache->scratch, true, -1.0f, false);
        ClipEdge(polygon, _cache->scratch, true, width + 1.0f, true);
        ClipEdge(polygon, _cache->scratch, false, -1.0f, false);
        ClipEdge(polygon, _cache->scratch, false, height + 1.0f, true);
        for (std::size_t k = 1; k + 1 < polygon.size(); ++k)
        {
            clipped.push_back(ToSdl(polygon[0]));
            clipped.push_back(ToSdl(polygon[k]));
            clipped.push_back(ToSdl(polygon[k + 1]));
        }
    }
    if (!clipped.empty())
        SDL_RenderGeometry(_renderer, device, clipped.data(), static_cast<int>(clipped.size()), nullptr, 0);
}

bool SdlBackend::ReadTarget(int width, int height, Texture& out)
{
    if (out.Width() != width || out.Height() != height)
        out.Resize(width, height);
    std::vector<std::uint8_t> top(static_cast<std::size_t>(width) * height * 4);
    if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, top.data(), width * 4) != 0)
    {
        Log::RuntimeError(std::string("render: cannot read pixels back: ") + SDL_GetError());
        return false;
    }
    const auto pixels = out.Pixels();
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
        std::memcpy(&pixels[static_cast<std::size_t>(y) * row], &top[static_cast<std::size_t>(height - 1 - y) * row],
                    row);
    out.Apply();
    return true;
}

void SdlBackend::EndTarget()
{
    if (_renderer && _target)
    {
        SDL_RenderSetClipRect(_renderer, nullptr);
        ReadTarget(_target->Width(), _target->Height(), *_target);
        SDL_SetRenderTarget(_renderer, nullptr);
    }
    _target = nullptr;
    _targetSize = _screenSize;
}

bool SdlBackend::ReadScreen(Texture& out)
{
    if (!_renderer || _target)
        return false;
    SDL_RenderSetClipRect(_renderer, nullptr);
    return ReadTarget(_screenSize.x, _screenSize.y, out);
}

} // namespace engine
