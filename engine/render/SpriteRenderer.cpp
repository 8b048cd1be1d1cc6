/*
 * Draws a sprite as textured quads and supplies its world bounds. LocalCorners gives the rectangle
 * that both GetBounds and Render start from. Render works out texture coordinates, tint and
 * tiling, then offers the draw to RenderMasked when a mask interaction is set; only if that
 * declines does it emit the tiles itself. The baker behind masked drawing is created on first need
 * and kept in a mutable member, since Render is const.
 */
#include "engine/render/SpriteRenderer.h"

#include "SpriteMaskBaker.h"

#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/render/DrawList.h"
#include "engine/render/SortingGroup.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine
{

ENGINE_DEFINE_TYPE(SpriteRenderer)

SpriteRenderer::SpriteRenderer() = default;
// Defined here because the header only forward-declares SpriteMaskBaker, and deleting it through
// the unique_ptr needs the complete type.
SpriteRenderer::~SpriteRenderer() = default;

void SpriteRenderer::Describe(TypeBuilder<SpriteRenderer>& type)
{
    type.Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY)
        .Field("maskInteraction", &SpriteRenderer::maskInteraction);
}

// The pivot is a fraction of the size and lands on the local origin: size (2, 1) with pivot (0.5,
// 0.5) gives (-1, -0.5) to (1, 0.5).
void SpriteRenderer::LocalCorners(glm::vec2& min, glm::vec2& max) const
{
    if (!sprite)
    {
        min = max = glm::vec2(0.0f);
        return;
    }
    const glm::vec2 size = sprite->WorldSize();
    min = -sprite->pivot * size;
    max = min + size;
}

Bounds SpriteRenderer::GetBounds() const
{
    glm::vec2 lo;
    glm::vec2 hi;
    LocalCorners(lo, hi);
    return WorldBounds(lo, hi);
}

void SpriteRenderer::Render(DrawList& list) const
{
    // The texture's dimensions are divisors below, so an empty texture has to stop here.
    if (!sprite || !sprite->texture || sprite->texture->Width() == 0 || sprite->texture->Height() == 0)
        return;
    glm::vec2 lo;
    glm::vec2 hi;
    LocalCorners(lo, hi);
    const Texture& texture = *sprite->texture;
    const glm::vec2 texSize(static_cast<float>(texture.Width()), static_cast<float>(texture.Height()));
    glm::vec2 uvMin = sprite->rect.Min() / texSize;
    glm::vec2 uvMax = sprite->rect.Max() / texSize;
    // Flipping swaps texture coordinates and leaves the corners alone, so the bounds do not
    // change.
    if (flipX)
        std::swap(uvMin.x, uvMax.x);
    if (flipY)
        std::swap(uvMin.y, uvMax.y);
    const Color m = MaterialColor();
    const Color tint{color.r * m.r, color.g * m.g, color.b * m.b, color.a * m.a};

    // Tiling draws whole copies of the sprite and a cut one at the far edges.
    glm::vec2 repeat(1.0f);
    if (sharedMaterial && sharedMaterial->IsTiling())
        repeat = glm::max(glm::vec2(sharedMaterial->GetFloat("_ScaleX"), sharedMaterial->GetFloat("_ScaleY")),
                          glm::vec2(1e-3f));
    if (maskInteraction != SpriteMaskInteraction::None && RenderMasked(list, lo, hi, uvMin, uvMax, repeat, tint))
        return;
    // The small slack stops a rounding error from adding a sliver: 2.00005 still gives 2 tiles.
    const int nx = std::min(1024, static_cast<int>(std::ceil(repeat.x - 1e-4f)));
    const int ny = std::min(1024, static_cast<int>(std::ceil(repeat.y - 1e-4f)));
    const glm::vec2 tile = (hi - lo) / repeat;
    for (int iy = 0; iy < ny; ++iy)
        for (int ix = 0; ix < nx; ++ix)
        {
            // With repeat 2.5 the third column gets fraction 0.5: half a tile wide, showing half
            // of the picture. Over a width of 5 a tile is 2, so that column runs from 4 to 5.
            const glm::vec2 fraction{std::min(1.0f, repeat.x - static_cast<float>(ix)),
                                     std::min(1.0f, repeat.y - static_cast<float>(iy))};
            const glm::vec2 a = lo + tile * glm::vec2(ix, iy);
            const glm::vec2 b = a + tile * fraction;
            glm::vec3 corners[4];
            WorldCorners(a, b, corners);
            list.AddQuad(sprite->texture, corners, uvMin, uvMin + (uvMax - uvMin) * fraction, tint);
        }
}

// Returns true when the draw is settled, even if nothing was shown, and false when Render should
// draw the plain tiles.
bool SpriteRenderer::RenderMasked(DrawList& list, glm::vec2 lo, glm::vec2 hi, glm::vec2 uvMin, glm::vec2 uvMax,
                                  glm::vec2 repeat, Color tint) const
{
    const bool inside = maskInteraction == SpriteMaskInteraction::VisibleInsideMask;
    const Bounds bounds = GetBounds();
    const glm::vec2 boxMin(bounds.Min());
    const glm::vec2 boxMax(bounds.Max());
    const SortingGroup* group = nullptr;
    bool groupKnown = false;
    std::vector<const SpriteMaskShape*> masks;
    for (const SpriteMaskShape& mask : list.Masks())
    {
        // A cheap box test in world x and y drops distant masks before the group lookup. Boxes
        // that merely touch still count.
        if (mask.worldMax.x < boxMin.x || mask.worldMin.x > boxMax.x || mask.worldMax.y < boxMin.y ||
            mask.worldMin.y > boxMax.y)
            continue;
        // The enclosing group is looked up once, and only if some mask is near. Null is a valid
        // answer, so a separate flag records that it was asked.
        if (!groupKnown)
        {
            group = SortingGroup::Enclosing(GetGameObject());
            groupKnown = true;
        }
        if (mask.Affects(*this, group))
            masks.push_back(&mask);
    }
    if (masks.empty())
        return inside; // inside no mask: nothing shows; outside every mask: all of it
    if (!_maskBaker)
        _maskBaker = std::make_unique<SpriteMaskBaker>();
    _maskBaker->Draw(list, GetTransform(), lo, hi, {sprite->texture.get(), uvMin, uvMax, repeat}, masks, inside, tint);
    return true;
}

} // namespace engine
