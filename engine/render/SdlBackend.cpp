/*
 * Draws the engine's triangles through an SDL renderer and reads drawn pixels back into textures.
 * Engine coordinates start at the bottom left and SDL's at the top left, so positions, texture
 * rows and read-back rows are flipped on the way. Drawing first brings the cached device copy of
 * the texture up to date, then sends upright quads as rectangle copies and the rest as triangles,
 * cut into tiles where they are large. Triangles wait in a pending list that has to be flushed
 * before anything is drawn directly, or the painting order would change. Texture targets are
 * copied back to their engine texture when the target ends.
 */
#include "engine/render/SdlBackend.h"

#include "engine/runtime/Log.h"

#include <SDL.h>

#include <algorithm>
#include <array>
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

// Rounds the edges rather than the size, so rectangles that share an edge meet without a gap or
// overlap: x 10.4 with width 10.2 covers 10 to 21, and a neighbour starting at 20.6 starts at 21.
// The y axis is flipped: y 10 with height 20 on a target 100 high gets its top at 70.
SDL_Rect ToSdl(const Rect& r, int targetHeight)
{
    const int x0 = static_cast<int>(std::lround(r.x));
    const int y0 = static_cast<int>(std::lround(r.y));
    const int x1 = static_cast<int>(std::lround(r.x + r.width));
    const int y1 = static_cast<int>(std::lround(r.y + r.height));
    return {x0, targetHeight - y1, x1 - x0, y1 - y0};
}

// SDL's software renderer reads outside its buffers when a triangle is large (a few hundred pixels across and up)
// or reaches far past the target, so such geometry is cut into tiles of the target first. It also truncates each
// vertex's position and texel to whole numbers, which the rectangle copy below repeats to draw the same pixels.
constexpr float TILE = 256.0f;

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

// Keeps the part of the polygon where the coordinate (x when `onX`) is on the kept side of `limit`. Cut points lie
// exactly on the limit, so neighbouring tiles meet without a gap.
void ClipEdge(std::vector<ClipVertex>& polygon, std::vector<ClipVertex>& scratch, bool onX, float limit, bool keepBelow)
{
    scratch.clear();
    auto inside = [&](const ClipVertex& c)
    { return keepBelow ? (onX ? c.x : c.y) <= limit : (onX ? c.x : c.y) >= limit; };
    // Walks the edges in order, keeping inside points and adding a cut wherever an edge crosses
    // the limit, so a convex polygon stays convex and keeps its winding. Points exactly on the
    // limit count as inside from both sides. An empty polygon stays empty.
    for (std::size_t i = 0; i < polygon.size(); ++i)
    {
        const ClipVertex& current = polygon[i];
        const ClipVertex& next = polygon[(i + 1) % polygon.size()];
        if (inside(current))
            scratch.push_back(current);
        if (inside(current) != inside(next))
        {
            // One end is inside and the other is not, so `to` and `from` differ and the division
            // is sound. An edge from 0 to 10 with a limit of 4 is cut at t = 0.4.
            const float from = onX ? current.x : current.y;
            const float to = onX ? next.x : next.y;
            ClipVertex cut = Lerp(current, next, (limit - from) / (to - from));
            (onX ? cut.x : cut.y) = limit;
            // The coordinate was set to the limit itself above because interpolation can miss it
            // by a rounding error.
            scratch.push_back(cut);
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
    // Interpolated colours are fractions and may stray slightly, so they are rounded and then held
    // to a byte's range. The bounds are long to match what lround returns.
    auto byte = [](float value) { return static_cast<Uint8>(std::clamp(std::lround(value), 0L, 255L)); };
    return {{c.x, c.y}, {byte(c.r), byte(c.g), byte(c.b), byte(c.a)}, {c.u, c.v}};
}

bool SameColor(const SDL_Color& a, const SDL_Color& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

bool Close(float a, float b, float tolerance)
{
    return std::abs(a - b) <= tolerance;
}

// Whether the two triangles a b c and a c d, in SDL's coordinates, make an upright rectangle whose texture runs left
// to right and top to bottom with it, unmirrored and unrepeated; if so, which corners are its top left and bottom
// right.
bool FindUprightQuad(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, const SDL_Vertex& d,
                     const SDL_Vertex*& topLeft, const SDL_Vertex*& bottomRight)
{
    constexpr float PIXEL = 1e-3f;
    constexpr float TEXEL = 1e-6f;
    // A rectangle copy has a single tint, so a quad with a colour gradient must stay triangles.
    if (!SameColor(a.color, b.color) || !SameColor(a.color, c.color) || !SameColor(a.color, d.color))
        return false;
    // a and c are opposite corners; b and d the other two, sharing a row or a column with a.
    const bool rowFirst = Close(a.position.y, b.position.y, PIXEL) && Close(b.position.x, c.position.x, PIXEL) &&
                          Close(c.position.y, d.position.y, PIXEL) && Close(d.position.x, a.position.x, PIXEL);
    // Going round from a, the first side runs either along a row (a to b is horizontal) or along a
    // column; the two tests cover both windings and any starting corner.
    const bool columnFirst = Close(a.position.x, b.position.x, PIXEL) && Close(b.position.y, c.position.y, PIXEL) &&
                             Close(c.position.x, d.position.x, PIXEL) && Close(d.position.y, a.position.y, PIXEL);
    if (!rowFirst && !columnFirst)
        return false;
    const SDL_Vertex& sameRow = rowFirst ? b : d;
    const SDL_Vertex& sameColumn = rowFirst ? d : b;
    // The texture must follow the same axes as the rectangle: equal v along a row, equal u along a
    // column. This refuses rotated or sheared texture mappings.
    if (!Close(a.tex_coord.y, sameRow.tex_coord.y, TEXEL) || !Close(c.tex_coord.x, sameRow.tex_coord.x, TEXEL) ||
        !Close(a.tex_coord.x, sameColumn.tex_coord.x, TEXEL) || !Close(c.tex_coord.y, sameColumn.tex_coord.y, TEXEL))
        return false;
    const bool aLeft = a.position.x <= c.position.x;
    const bool aTop = a.position.y <= c.position.y;
    // Example: a is the bottom left and the corners run to the bottom right, top right and top
    // left. Then a is left but not top, so the top left is d (same column) and the bottom right is
    // b (same row).
    topLeft = aLeft ? (aTop ? &a : &sameColumn) : (aTop ? &sameRow : &c);
    bottomRight = aLeft ? (aTop ? &c : &sameRow) : (aTop ? &sameColumn : &a);
    const SDL_FPoint p0 = topLeft->position;
    const SDL_FPoint p1 = bottomRight->position;
    const SDL_FPoint t0 = topLeft->tex_coord;
    const SDL_FPoint t1 = bottomRight->tex_coord;
    const auto unit = [](float t) { return t >= 0.0f && t <= 1.0f; };
    // The strict comparisons refuse empty rectangles and mirrored textures, and the unit range
    // refuses repeats. They hold for untextured quads as well, so one whose texture coordinates
    // are all equal is drawn as triangles.
    return p0.x < p1.x && p0.y < p1.y && t0.x < t1.x && t0.y < t1.y && unit(t0.x) && unit(t1.x) && unit(t0.y) &&
           unit(t1.y);
}

} // namespace

// Device copies of engine textures, keyed by address, and the buffers that drawing reuses so that
// it need not allocate for every call. Textures that are sampled and textures that are drawn into
// have separate device objects, as SDL wants a different access mode for each.
struct SdlBackend::Cache
{
    struct Entry
    {
        // Weak, so the cache does not keep a texture alive; once it has expired,
        // DropExpiredTextures can free the device copy.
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
    std::vector<std::uint8_t> upload;
    std::vector<ClipVertex> polygon;
    std::vector<ClipVertex> scratch;
};

SdlBackend::SdlBackend() : _cache(std::make_unique<Cache>()) {}

SdlBackend::~SdlBackend() = default;

// A null renderer is allowed: _software is then false, and the drawing and reading methods return
// without touching SDL. Both sizes are set so that drawing straight to the screen has the right
// height for the y flip.
void SdlBackend::UseRenderer(SDL_Renderer* renderer, glm::ivec2 screenSize)
{
    _renderer = renderer;
    SDL_RendererInfo info{};
    _software = renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    _screenSize = screenSize;
    _targetSize = screenSize;
}

// SDL destroys a renderer's textures together with the renderer, so these handles have to be
// released while it still lives; afterwards they would be freed twice.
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
        // The first use of a target inserts an empty handle here, which the size check below then
        // fills. A target that was resized gets a new device texture, while one of unchanged size
        // keeps its old one.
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
            // With _target cleared, EndTarget skips the read-back and does not overwrite the
            // engine texture with pixels from the screen.
            _target = nullptr;
            SDL_SetRenderTarget(_renderer, nullptr);
        }
        _targetSize = {target->Width(), target->Height()};
    }
    // A clip left over from earlier drawing must not limit the new target. Blending is set here
    // because untextured quads are filled with the draw blend mode.
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
}

void SdlBackend::Clear(const Rect& pixels, Color color)
{
    if (!_renderer)
        return;
    // The clip is dropped and blending turned off so that the fill replaces the whole rectangle,
    // alpha included. Blending is put back at the end, but the clip is not, so SetClip has to come
    // after Clear.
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
    // Uses the current target's height for the flip, so it must be called after BeginTarget.
    const SDL_Rect r = ToSdl(pixels, _targetSize.y);
    SDL_RenderSetClipRect(_renderer, &r);
}

int SdlBackend::DeviceScale(int width, int height) const
{
    // SDL's software renderer samples a 2 x 2 texture stretched by geometry as its first texel only; the same
    // picture at twice the size draws right.
    return _doubleTinyTextures && width == 2 && height == 2 ? 2 : 1;
}

// Rewrites the whole device copy. The scale comes from the same DeviceScale call that sized the
// device texture, so the buffer and the texture agree in size.
void SdlBackend::Upload(SDL_Texture* device, const Texture& texture)
{
    // Our row 0 is the bottom; the device holds rows top-down so an upright sprite is a plain rectangle copy.
    const int scale = DeviceScale(texture.Width(), texture.Height());
    const int w = texture.Width() * scale;
    const int h = texture.Height() * scale;
    auto& rows = _cache->upload;
    rows.resize(static_cast<std::size_t>(w) * h * 4);
    const auto pixels = texture.Pixels();
    for (int y = 0; y < h; ++y)
    {
        // With height 4 and scale 1, device row 0 takes texture row 3. A 2 x 2 texture at scale 2
        // has four device rows: 0 and 1 take texture row 1, 2 and 3 take row 0, and the columns
        // double the same way.
        const std::size_t from = static_cast<std::size_t>(texture.Height() - 1 - y / scale) * texture.Width();
        std::uint8_t* to = &rows[static_cast<std::size_t>(y) * w * 4];
        if (scale == 1)
            std::memcpy(to, &pixels[from * 4], static_cast<std::size_t>(w) * 4);
        else
            for (int x = 0; x < w; ++x)
                std::memcpy(to + static_cast<std::size_t>(x) * 4, &pixels[(from + x / scale) * 4], 4);
    }
    SDL_UpdateTexture(device, nullptr, rows.data(), w * 4);
}

// Works in three steps: find or refresh the device copy of the texture, convert the vertices to
// SDL's coordinates, then go through the indices and send quads and triangles in their given
// order. A texture without area is treated as none, so its triangles get plain vertex colours.
void SdlBackend::DrawTriangles(const std::shared_ptr<Texture>& texture, std::span<const RenderVertex> vertices,
                               std::span<const int> indices)
{
    if (!_renderer || vertices.empty() || indices.empty())
        return;
    SDL_Texture* device = nullptr;
    if (texture && texture->Width() > 0 && texture->Height() > 0)
    {
        // A texture met for the first time gets an empty entry whose source locks to null, so it
        // counts as stale and is set up below.
        Cache::Entry& entry = _cache->textures[texture.get()];
        bool fresh = false;
        // A texture freed and another made at the same address must not inherit the old device copy.
        const bool stale = entry.source.lock() != texture;
        if (stale || !entry.device || entry.width != texture->Width() || entry.height != texture->Height())
        {
            // Assigning an empty entry frees the old device texture and forgets its version and
            // filter.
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
                // The erased entry lets the next draw try again. `entry` refers to freed memory
                // from here on, so the method has to leave at once.
                _cache->textures.erase(texture.get());
                return;
            }
            SDL_SetTextureBlendMode(entry.device.get(), SDL_BLENDMODE_BLEND);
            fresh = true;
        }
        // The device's rows run top-down, so SDL's t is 1 - v.
        if (entry.version != texture->Version())
        {
            // The version comparison spares unchanged textures the upload, and with it the flip
            // and copy of their pixels.
            Upload(entry.device.get(), *texture);
            entry.version = texture->Version();
            ++_uploads;
        }
        // A new entry's filter starts as Point, which may equal the texture's own; `fresh` makes
        // sure the scale mode is still set once on a new device texture.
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
        // On a target 100 high, y = 30 from the bottom becomes 70 from the top.
        out[i].position = {v.position.x, height - v.position.y};
        out[i].color = {v.color[0], v.color[1], v.color[2], v.color[3]};
        out[i].tex_coord = {v.uv.x, 1.0f - v.uv.y};
    }
    auto& pending = _cache->clipped;
    pending.clear();
    // A triangle with an index outside the vertices is skipped, so bad indices never read past the
    // buffer.
    const auto valid = [&](int index) { return index >= 0 && static_cast<std::size_t>(index) < out.size(); };
    for (std::size_t i = 0; i + 2 < indices.size();)
    {
        // Looks for six indices of the form a b c, a c d, such as 0 1 2 0 2 3, which is two
        // triangles sharing the diagonal a c. The fourth corner d is then at i + 5.
        if (i + 5 < indices.size() && indices[i + 3] == indices[i] && indices[i + 4] == indices[i + 2] &&
            valid(indices[i]) && valid(indices[i + 1]) && valid(indices[i + 2]) && valid(indices[i + 5]))
        {
            const SDL_Vertex* topLeft = nullptr;
            const SDL_Vertex* bottomRight = nullptr;
            const auto at = [&](std::size_t k) -> const SDL_Vertex&
            { return out[static_cast<std::size_t>(indices[k])]; };
            if (FindUprightQuad(at(i), at(i + 1), at(i + 2), at(i + 5), topLeft, bottomRight) &&
                CopyQuad(device, *topLeft, *bottomRight, pending))
            {
                // Both triangles were drawn by the copy. When either check refuses, just the first
                // triangle is added below and the loop moves on by three, so the next one may
                // begin a quad of its own.
                i += 6;
                continue;
            }
        }
        if (valid(indices[i]) && valid(indices[i + 1]) && valid(indices[i + 2]))
            AddTriangle(device ? texture.get() : nullptr, device, out[static_cast<std::size_t>(indices[i])],
                        out[static_cast<std::size_t>(indices[i + 1])], out[static_cast<std::size_t>(indices[i + 2])],
                        pending);
        i += 3;
    }
    // Sends the triangles gathered since the last copy; without this the tail of the call would be
    // lost.
    FlushTriangles(device, pending);
}

void SdlBackend::FlushTriangles(SDL_Texture* device, std::vector<SDL_Vertex>& pending)
{
    if (!pending.empty())
        SDL_RenderGeometry(_renderer, device, pending.data(), static_cast<int>(pending.size()), nullptr, 0);
    pending.clear();
}

// Draws an upright quad as a fill or a texture copy. The refusals come before the flush and before
// any drawing, so on false the caller can still send the same corners as triangles without drawing
// them twice.
bool SdlBackend::CopyQuad(SDL_Texture* device, const SDL_Vertex& topLeft, const SDL_Vertex& bottomRight,
                          std::vector<SDL_Vertex>& pending)
{
    SDL_Rect source{0, 0, 0, 0};
    if (device)
    {
        int w = 0;
        int h = 0;
        SDL_QueryTexture(device, nullptr, nullptr, &w, &h);
        const float edges[4] = {
            topLeft.tex_coord.x * static_cast<float>(w), topLeft.tex_coord.y * static_cast<float>(h),
            bottomRight.tex_coord.x * static_cast<float>(w), bottomRight.tex_coord.y * static_cast<float>(h)};
        int texel[4];
        for (int k = 0; k < 4; ++k)
        {
            // The triangle path truncates texels on the software renderer; elsewhere only whole texels copy alike.
            if (!_software && !Close(edges[k], std::round(edges[k]), 1e-3f))
                return false;
            // Truncation on the software renderer matches its triangles; elsewhere the edge is
            // already within a thousandth of a whole texel, and rounding keeps 15.9999 from
            // becoming 15.
            texel[k] = _software ? static_cast<int>(edges[k]) : static_cast<int>(std::lround(edges[k]));
        }
        // On a texture 64 wide, u from 0.25 to 0.5 gives texels 16 to 32, a source 16 wide.
        source = {texel[0], texel[1], texel[2] - texel[0], texel[3] - texel[1]};
        // Truncation can leave nothing to copy: edges at 4.2 and 4.8 both become 4. Such a
        // magnified piece goes to the triangle path, where AddPiece deals with it.
        if (source.w <= 0 || source.h <= 0)
            return false;
    }
    // Triangles that came before this quad must reach the target first, so that the quad covers
    // them and not the other way round.
    FlushTriangles(device, pending);
    const SDL_Color c = topLeft.color;
    const SDL_FPoint p0 = topLeft.position;
    const SDL_FPoint p1 = bottomRight.position;
    const SDL_FRect exact{p0.x, p0.y, p1.x - p0.x, p1.y - p0.y};
    // The software renderer truncates the triangles' corners to whole pixels, so the copy covers the same ones.
    const SDL_Rect whole{static_cast<int>(p0.x), static_cast<int>(p0.y),
                         static_cast<int>(p1.x) - static_cast<int>(p0.x),
                         static_cast<int>(p1.y) - static_cast<int>(p0.y)};
    if (!device)
    {
        SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
        if (_software)
            SDL_RenderFillRect(_renderer, &whole);
        else
            SDL_RenderFillRectF(_renderer, &exact);
        return true;
    }
    SDL_SetTextureColorMod(device, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(device, c.a);
    if (_software)
        SDL_RenderCopy(_renderer, device, &source, &whole);
    else
        SDL_RenderCopyF(_renderer, device, &source, &exact);
    // The tint is state on the cached device texture, so it is put back to neutral rather than
    // left for later uses.
    SDL_SetTextureColorMod(device, 255, 255, 255);
    SDL_SetTextureAlphaMod(device, 255);
    return true;
}

// Adds a triangle to the pending list, whole if it is small and near the target, otherwise cut to
// tiles. One that lies entirely beyond a side of the target is dropped.
void SdlBackend::AddTriangle(const Texture* texture, SDL_Texture* device, const SDL_Vertex& a, const SDL_Vertex& b,
                             const SDL_Vertex& c, std::vector<SDL_Vertex>& pending)
{
    const float width = static_cast<float>(_targetSize.x);
    const float height = static_cast<float>(_targetSize.y);
    const float left = std::min({a.position.x, b.position.x, c.position.x});
    const float right = std::max({a.position.x, b.position.x, c.position.x});
    const float top = std::min({a.position.y, b.position.y, c.position.y});
    const float bottom = std::max({a.position.y, b.position.y, c.position.y});
    if (right < 0.0f || bottom < 0.0f || left > width || top > height)
        return;
    if (right - left <= TILE && bottom - top <= TILE && left >= -CLIP_MARGIN && top >= -CLIP_MARGIN &&
        right <= width + CLIP_MARGIN && bottom <= height + CLIP_MARGIN)
    {
        pending.insert(pending.end(), {a, b, c});
        return;
    }
    // Tiles on a whole-pixel grid over the part of the target the triangle covers.
    const float x0 = std::floor(std::max(left, -1.0f));
    // The tiled area ends one pixel beyond the target. A triangle from x = -500 to 1000 on a
    // target 800 wide is cut to -1 to 801, with tiles starting at -1, 255, 511 and 767.
    const float x1 = std::min(right, width + 1.0f);
    const float y0 = std::floor(std::max(top, -1.0f));
    const float y1 = std::min(bottom, height + 1.0f);
    auto& polygon = _cache->polygon;
    for (float ty = y0; ty < y1; ty += TILE)
        for (float tx = x0; tx < x1; tx += TILE)
        {
            // Every tile starts again from the full triangle, because the clipping below changes
            // the polygon in place.
            polygon.assign({ToClip(a), ToClip(b), ToClip(c)});
            ClipEdge(polygon, _cache->scratch, true, tx, false);
            // The last tile in a row ends at x1 instead of its full width, so the geometry does
            // not reach past the covered area.
            ClipEdge(polygon, _cache->scratch, true, std::min(tx + TILE, x1), true);
            ClipEdge(polygon, _cache->scratch, false, ty, false);
            ClipEdge(polygon, _cache->scratch, false, std::min(ty + TILE, y1), true);
            // A convex polygon of n corners becomes a fan of n - 2 triangles around corner 0. Four
            // cuts add at most one corner each, so a triangle yields up to 7 corners and 5 pieces.
            // A tile the triangle misses leaves too few corners and adds nothing; comparing k + 1
            // avoids subtracting from an empty size.
            for (std::size_t k = 1; k + 1 < polygon.size(); ++k)
                AddPiece(texture, device, {ToSdl(polygon[0]), ToSdl(polygon[k]), ToSdl(polygon[k + 1])}, pending);
        }
}

// Takes the piece by value because its colours may be rewritten. Untextured pieces and those that
// span some texel area go straight to the pending list.
void SdlBackend::AddPiece(const Texture* texture, SDL_Texture* device, std::array<SDL_Vertex, 3> piece,
                          std::vector<SDL_Vertex>& pending)
{
    if (!texture)
    {
        pending.insert(pending.end(), piece.begin(), piece.end());
        return;
    }
    // The software renderer draws a piece whose whole texels make no area with its vertex colours alone, which a
    // small tile of a much magnified texture often is; such a piece takes its one texel's colour instead.
    int w = 0;
    int h = 0;
    SDL_QueryTexture(device, nullptr, nullptr, &w, &h);
    glm::ivec2 texel[3];
    for (int k = 0; k < 3; ++k)
        texel[k] = {static_cast<int>(piece[k].tex_coord.x * static_cast<float>(w)),
                    static_cast<int>(piece[k].tex_coord.y * static_cast<float>(h))};
    // The cross product is twice the area of the triangle of whole texels. Texels (3,2), (3,2) and
    // (4,2) give edges (0,0) and (1,0), so the result is 0 and the piece counts as having no area.
    const glm::ivec2 e1 = texel[1] - texel[0];
    const glm::ivec2 e2 = texel[2] - texel[0];
    if (!_software || e1.x * e2.y - e1.y * e2.x != 0)
    {
        pending.insert(pending.end(), piece.begin(), piece.end());
        return;
    }
    const glm::vec2 centre =
        (glm::vec2(piece[0].tex_coord.x, piece[0].tex_coord.y) + glm::vec2(piece[1].tex_coord.x, piece[1].tex_coord.y) +
         glm::vec2(piece[2].tex_coord.x, piece[2].tex_coord.y)) /
        3.0f;
    // The middle of the piece picks the texel. The source texture's own size is used, not w and h,
    // because the device copy may be doubled; the clamp keeps a coordinate of exactly 1, or one
    // outside the texture, within the pixels.
    const int x =
        std::clamp(static_cast<int>(centre.x * static_cast<float>(texture->Width())), 0, texture->Width() - 1);
    // The device coordinate runs top-down while the texture keeps row 0 at the bottom, so v is
    // turned back before the lookup.
    const int y = std::clamp(static_cast<int>((1.0f - centre.y) * static_cast<float>(texture->Height())), 0,
                             texture->Height() - 1);
    const std::uint8_t* rgba = &texture->Pixels()[(static_cast<std::size_t>(y) * texture->Width() + x) * 4];
    // Multiplies the two colours as bytes, the alpha too: 200 with 128 gives 200 * 128 / 255 =
    // 100. A texel of 255 leaves the vertex colour as it is.
    for (SDL_Vertex& v : piece)
        v.color = {static_cast<Uint8>(v.color.r * rgba[0] / 255), static_cast<Uint8>(v.color.g * rgba[1] / 255),
                   static_cast<Uint8>(v.color.b * rgba[2] / 255), static_cast<Uint8>(v.color.a * rgba[3] / 255)};
    // Earlier pieces go out first to keep the painting order. This one is then drawn without a
    // texture, since the texel is already in its colours.
    FlushTriangles(device, pending);
    SDL_RenderGeometry(_renderer, nullptr, piece.data(), 3, nullptr, 0);
}

// Reads whatever target SDL has set at the moment, so the caller must still have the wanted one
// selected. `out` is resized first, so a failed read can leave it with a new size but without the
// new pixels.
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
    // SDL delivers the top row first; with height 4, row 0 of the texture comes from row 3 of the
    // buffer.
    for (int y = 0; y < height; ++y)
        std::memcpy(&pixels[static_cast<std::size_t>(y) * row], &top[static_cast<std::size_t>(height - 1 - y) * row],
                    row);
    out.Apply();
    return true;
}

// Ends either kind of target. For a texture the pixels are read before SDL is switched back to the
// screen, since reading takes the current target. For the screen, or without a renderer, just the
// target and size are reset.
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
    // While a texture is the target, a read would return that texture's pixels and not the
    // screen's, so it is refused.
    if (!_renderer || _target)
        return false;
    SDL_RenderSetClipRect(_renderer, nullptr);
    return ReadTarget(_screenSize.x, _screenSize.y, out);
}

} // namespace engine
