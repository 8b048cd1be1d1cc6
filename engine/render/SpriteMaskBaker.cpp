/*
 * Draws a sprite cut by masks: the visible picture is worked out on the CPU, stored in one texture
 * and added to the draw list as a single quad. Draw finds which part of the sprite can be seen,
 * picks a texture size near its size on the target, and reduces each mask to a linear mapping from
 * baked texels to mask texels. Those inputs also form a key, and Bake runs only when the key
 * differs from the previous one. Bake takes its dimensions from `_texture`, so Draw has to resize
 * it first.
 */
#include "SpriteMaskBaker.h"

#include "engine/object/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/runtime/Color.h"
#include "engine/runtime/Rect.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

namespace engine
{
namespace
{

// Upper limit for either side of the baked texture; a larger area is baked at this size and
// stretched by the quad.
constexpr int MAX_SIDE = 4096;

// Reads one RGBA texel from the source picture at a normalised coordinate, following the texture's
// own filter mode. It holds a reference, so the texture must outlive it.
struct Sampler
{
    const Texture& texture;
    bool point;

    void Sample(float u, float v, std::uint8_t* out) const
    {
        const auto pixels = texture.Pixels();
        const int w = texture.Width();
        const int h = texture.Height();
        // Coordinates past an edge are clamped to the edge texel, so the bilinear neighbours at x0
        // + 1 or at -1 never index outside the pixels.
        const auto at = [&](int x, int y)
        { return &pixels[(static_cast<std::size_t>(std::clamp(y, 0, h - 1)) * w + std::clamp(x, 0, w - 1)) * 4]; };
        if (point)
        {
            const std::uint8_t* p = at(static_cast<int>(std::floor(u * static_cast<float>(w))),
                                       static_cast<int>(std::floor(v * static_cast<float>(h))));
            std::copy(p, p + 4, out);
            return;
        }
        // Texel centres sit at half positions, hence the shift. With w = 4 and u = 0.5, fx is 1.5,
        // so x0 is 1 and wx is 0.5: an even mix of texels 1 and 2.
        const float fx = u * static_cast<float>(w) - 0.5f;
        const float fy = v * static_cast<float>(h) - 0.5f;
        const int x0 = static_cast<int>(std::floor(fx));
        const int y0 = static_cast<int>(std::floor(fy));
        const float wx = fx - static_cast<float>(x0);
        const float wy = fy - static_cast<float>(y0);
        const std::uint8_t* a = at(x0, y0);
        const std::uint8_t* b = at(x0 + 1, y0);
        const std::uint8_t* c = at(x0, y0 + 1);
        const std::uint8_t* d = at(x0 + 1, y0 + 1);
        for (int k = 0; k < 4; ++k)
        {
            const float bottom = a[k] + (b[k] - a[k]) * wx;
            const float top = c[k] + (d[k] - c[k]) * wx;
            out[k] = static_cast<std::uint8_t>(std::lround(bottom + (top - bottom) * wy));
        }
    }
};

// Sprite-normalised coordinate to the texture's: tiles repeat, the last one cut.
float TileCoordinate(float s, float repeat, float uvMin, float uvMax)
{
    // With repeat 2.5, s = 0.5 gives 1.25, whose fraction 0.25 lands a quarter of the way into the
    // second tile. A flipped sprite has uvMin above uvMax; the span is then negative and the same
    // formula runs backwards. At repeat 1, s = 1 would wrap round to uvMin, which is why Bake
    // samples at texel centres.
    const float tiled = s * repeat;
    return uvMin + (uvMax - uvMin) * (tiled - std::floor(tiled));
}

} // namespace

// `lo` and `hi` are the sprite's local corners and `picture.texture` must not be null.
// RenderMasked calls this with at least one mask.
void SpriteMaskBaker::Draw(DrawList& list, const Transform& transform, glm::vec2 lo, glm::vec2 hi,
                           const Picture& picture, std::span<const SpriteMaskShape* const> masks, bool inside,
                           Color tint)
{
    const auto world = [&](glm::vec2 local) { return transform.TransformPoint({local, 0.0f}); };
    glm::vec2 p[4];
    const glm::vec2 localCorners[4] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
    for (int k = 0; k < 4; ++k)
        p[k] = glm::vec2(list.Project(world(localCorners[k])));

    // Only the part on the camera's target is baked: a sprite much larger than the view costs no more than it.
    glm::vec2 s0(0.0f);
    // s0 and s1 bound the part to bake as fractions of the sprite, starting from the whole of it.
    glm::vec2 s1(1.0f);
    const glm::vec2 ex = p[1] - p[0];
    const glm::vec2 ey = p[3] - p[0];
    const float det = ex.x * ey.y - ex.y * ey.x;
    // The inverse below needs a projection that maps the sprite to a parallelogram, which holds
    // for an orthographic camera only; otherwise the whole sprite is baked. A determinant near
    // zero means the sprite is seen edge-on, and dividing by it would blow up.
    if (list.GetCamera().orthographic && std::abs(det) > 1e-6f)
    {
        // The sprite's own coordinates of a box of target pixels, clipped into [s0, s1].
        const auto clip = [&](glm::vec2 low, glm::vec2 high)
        {
            glm::vec2 vmin(1e30f);
            glm::vec2 vmax(-1e30f);
            for (const glm::vec2 c : {low, glm::vec2(high.x, low.y), high, glm::vec2(low.x, high.y)})
            {
                const glm::vec2 q = c - p[0];
                // Solves q = s * ex + t * ey by Cramer's rule. With ex = (200, 0), ey = (0, 100)
                // and q = (50, 25), det is 20000 and both s and t come out as 0.25.
                const glm::vec2 st{(q.x * ey.y - q.y * ey.x) / det, (ex.x * q.y - ex.y * q.x) / det};
                vmin = glm::min(vmin, st);
                vmax = glm::max(vmax, st);
            }
            // Each call can only narrow the range, so the view and the masks' boxes combine as an
            // intersection.
            s0 = glm::max(s0, vmin);
            s1 = glm::min(s1, vmax);
        };
        const Rect r = list.GetCamera().PixelRect();
        // One extra pixel on each side keeps rounding from trimming the border.
        clip({r.x - 1, r.y - 1}, {r.x + r.width + 1, r.y + r.height + 1});
        if (inside)
        {
            // Shown only inside the masks: nothing outside their boxes needs baking.
            glm::vec2 low(1e30f);
            glm::vec2 high(-1e30f);
            for (const SpriteMaskShape* mask : masks)
                for (const glm::vec2 c : {mask->worldMin, glm::vec2(mask->worldMax.x, mask->worldMin.y), mask->worldMax,
                                          glm::vec2(mask->worldMin.x, mask->worldMax.y)})
                {
                    const glm::vec2 at(list.Project({c, 0.0f}));
                    low = glm::min(low, at);
                    high = glm::max(high, at);
                }
            clip(low - 1.0f, high + 1.0f);
        }
        // The view, or the masks' boxes, miss the sprite altogether: there is nothing to draw.
        if (s0.x >= s1.x || s0.y >= s1.y)
            return;
    }
    // Opposite edges can differ in length under perspective, so the longer one decides. A 300
    // pixel edge with s from 0.25 to 0.75 gives 150 texels, about one per target pixel.
    const float across = std::max(glm::length(p[1] - p[0]), glm::length(p[2] - p[3])) * (s1.x - s0.x);
    const float up = std::max(glm::length(p[3] - p[0]), glm::length(p[2] - p[1])) * (s1.y - s0.y);
    const int width = std::clamp(static_cast<int>(std::ceil(across)), 1, MAX_SIDE);
    const int height = std::clamp(static_cast<int>(std::ceil(up)), 1, MAX_SIDE);
    const glm::vec2 a = lo + (hi - lo) * s0;
    const glm::vec2 b = lo + (hi - lo) * s1;
    const glm::vec2 bakeSize(static_cast<float>(width), static_cast<float>(height));

    // Each mask's texels are an affine function of the baked texel: an origin and a step along each axis.
    std::vector<glm::vec2> mapping;
    mapping.reserve(masks.size() * 3);
    auto& key = _scratchKey;
    // Everything the baked pixels depend on goes in here; an input added to Bake must be added
    // too, or a stale picture stays. The tint is left out because the quad applies it, so fading a
    // sprite bakes nothing.
    key.assign({static_cast<double>(width), static_cast<double>(height),
                static_cast<double>(reinterpret_cast<std::uintptr_t>(picture.texture)),
                static_cast<double>(picture.texture->Version()), picture.uvMin.x, picture.uvMin.y, picture.uvMax.x,
                picture.uvMax.y, picture.repeat.x, picture.repeat.y, s0.x, s0.y, s1.x, s1.y, inside ? 1.0 : 0.0,
                static_cast<double>(picture.texture->filterMode == FilterMode::Point)});
    for (const SpriteMaskShape* mask : masks)
    {
        const auto toTexel = [&](glm::vec2 texel)
        { return glm::vec2(mask->worldToTexel * glm::vec4(world(a + (b - a) * texel / bakeSize), 1.0f)); };
        // Three sample points are enough: the centre of texel (0, 0) and its right and upper
        // neighbours. Texel (i, j) is then origin + i * stepX + j * stepY, with no matrix product
        // per texel.
        const glm::vec2 origin = toTexel({0.5f, 0.5f});
        mapping.push_back(origin);
        mapping.push_back(toTexel({1.5f, 0.5f}) - origin);
        mapping.push_back(toTexel({0.5f, 1.5f}) - origin);
        key.insert(key.end(), {static_cast<double>(reinterpret_cast<std::uintptr_t>(mask->texture)),
                               static_cast<double>(mask->texture->Version()), mask->alphaCutoff, mask->rect.x,
                               mask->rect.y, mask->rect.width, mask->rect.height});
        for (auto it = mapping.end() - 3; it != mapping.end(); ++it)
            key.insert(key.end(), {it->x, it->y});
    }
    if (!_texture || key != _key)
    {
        if (!_texture)
        {
            _texture = std::make_shared<Texture>();
            // Baked texels match target pixels closely, and the source's filtering was already
            // applied while baking.
            _texture->filterMode = FilterMode::Point;
            _texture->SetName("masked " + picture.texture->Name());
        }
        if (_texture->Width() != width || _texture->Height() != height)
            _texture->Resize(width, height);
        Bake(picture, s0, s1, masks, mapping, inside);
        // Swapping leaves the old key's storage in `_scratchKey`, to be refilled on the next draw.
        _key.swap(key);
    }
    // The quad covers just the baked part, from a to b, so its texture coordinates run over the
    // full 0 to 1.
    const glm::vec3 corners[4] = {world(a), world({b.x, a.y}), world(b), world({a.x, b.y})};
    list.AddQuad(_texture, corners, {0.0f, 0.0f}, {1.0f, 1.0f}, tint);
}

void SpriteMaskBaker::Bake(const Picture& picture, glm::vec2 s0, glm::vec2 s1,
                           std::span<const SpriteMaskShape* const> masks, std::span<const glm::vec2> mapping,
                           bool inside)
{
    const int width = _texture->Width();
    const int height = _texture->Height();
    const Sampler sampler{*picture.texture, picture.texture->filterMode == FilterMode::Point};
    // The horizontal source coordinate is the same for every row, so it is worked out once per
    // column.
    std::vector<float> us(static_cast<std::size_t>(width));
    for (int i = 0; i < width; ++i)
        us[static_cast<std::size_t>(i)] =
            TileCoordinate(s0.x + (s1.x - s0.x) * (static_cast<float>(i) + 0.5f) / static_cast<float>(width),
                           picture.repeat.x, picture.uvMin.x, picture.uvMax.x);
    std::vector<glm::vec2> rowStart(masks.size());
    const auto out = _texture->Pixels();
    for (int j = 0; j < height; ++j)
    {
        const float v =
            TileCoordinate(s0.y + (s1.y - s0.y) * (static_cast<float>(j) + 0.5f) / static_cast<float>(height),
                           picture.repeat.y, picture.uvMin.y, picture.uvMax.y);
        // `mapping` holds three entries per mask: origin, step along x, step along y.
        for (std::size_t m = 0; m < masks.size(); ++m)
            rowStart[m] = mapping[m * 3] + mapping[m * 3 + 2] * static_cast<float>(j);
        std::uint8_t* row = &out[static_cast<std::size_t>(j) * width * 4];
        for (int i = 0; i < width; ++i)
        {
            std::uint8_t* texel = row + static_cast<std::size_t>(i) * 4;
            sampler.Sample(us[static_cast<std::size_t>(i)], v, texel);
            // A transparent texel looks the same on either side of a mask, so the mask tests are
            // skipped.
            if (texel[3] == 0)
                continue;
            // The masks act as a union: the first one that covers the texel settles it.
            bool covered = false;
            for (std::size_t m = 0; m < masks.size() && !covered; ++m)
                covered = masks[m]->Covers(rowStart[m] + mapping[m * 3 + 1] * static_cast<float>(i));
            // Inside mode clears texels that no mask covers, outside mode those that one does.
            // Only alpha changes.
            if (covered != inside)
                texel[3] = 0;
        }
    }
    _texture->Apply();
}

} // namespace engine
