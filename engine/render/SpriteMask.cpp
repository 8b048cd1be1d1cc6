/*
 * Turns a mask component into a self-contained shape that can be tested without going back to the
 * component. Shape gathers the sorting range, the enclosing group, a world-to-texel matrix and
 * world bounds. Affects then decides by group and sorting key whether a renderer is masked, and
 * Covers decides by the texture's alpha whether a texel position lies inside the mask.
 */
#include "engine/render/SpriteMask.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SortingLayers.h"

#include <algorithm>
#include <cmath>

namespace engine
{

ENGINE_DEFINE_TYPE(SpriteMask)

void SpriteMask::Describe(TypeBuilder<SpriteMask>& type)
{
    type.Field("sprite", &SpriteMask::sprite)
        .Field("alphaCutoff", &SpriteMask::alphaCutoff)
        .Field("isCustomRangeActive", &SpriteMask::isCustomRangeActive)
        .Field("frontSortingLayerName", &SpriteMask::frontSortingLayerName)
        .Field("frontSortingOrder", &SpriteMask::frontSortingOrder)
        .Field("backSortingLayerName", &SpriteMask::backSortingLayerName)
        .Field("backSortingOrder", &SpriteMask::backSortingOrder);
}

std::optional<SpriteMaskShape> SpriteMask::Shape() const
{
    if (!sprite || !sprite->texture || sprite->texture->Width() == 0 || sprite->rect.width <= 0.0f ||
        sprite->rect.height <= 0.0f)
        return std::nullopt;
    SpriteMaskShape shape;
    // The texture and group are borrowed, so the shape must not outlive them.
    shape.texture = sprite->texture.get();
    shape.rect = sprite->rect;
    shape.alphaCutoff = alphaCutoff;
    shape.group = SortingGroup::Enclosing(GetGameObject());
    shape.customRange = isCustomRangeActive;
    shape.back = {SortingLayers::IndexOf(backSortingLayerName), backSortingOrder};
    shape.front = {SortingLayers::IndexOf(frontSortingLayerName), frontSortingOrder};

    const Transform& t = GetTransform();
    const glm::vec2 size = sprite->WorldSize();
    const glm::vec2 localMin = -sprite->pivot * size;
    // World to local through points, not a matrix inverse, so a flattened axis stays 0.
    const glm::vec3 origin = t.InverseTransformPoint(glm::vec3(0.0f));
    // Each of the first three columns is the local movement caused by one world unit along that
    // axis; the last column is where the world origin lands.
    glm::mat4 toLocal(1.0f);
    for (int axis = 0; axis < 3; ++axis)
    {
        glm::vec3 unit(0.0f);
        unit[axis] = 1.0f;
        toLocal[axis] = glm::vec4(t.InverseTransformPoint(unit) - origin, 0.0f);
    }
    toLocal[3] = glm::vec4(origin, 1.0f);
    const glm::vec2 texelsPerUnit{sprite->rect.width / size.x, sprite->rect.height / size.y};
    glm::mat4 toTexel(1.0f);
    toTexel[0][0] = texelsPerUnit.x;
    toTexel[1][1] = texelsPerUnit.y;
    // Maps the sprite's lower local corner to the start of its rect. With rect.x 32, width 16,
    // world width 1 and a centred pivot, the scale is 16 and the shift 32 + 8, so local 0 falls on
    // texel 40.
    toTexel[3] = glm::vec4(sprite->rect.x - localMin.x * texelsPerUnit.x, sprite->rect.y - localMin.y * texelsPerUnit.y,
                           0.0f, 1.0f);
    shape.worldToTexel = toTexel * toLocal;

    // Starts inside out so the first corner sets both bounds. All four corners are needed because
    // rotation can make any of them the extreme.
    shape.worldMin = glm::vec2(1e30f);
    shape.worldMax = glm::vec2(-1e30f);
    for (const glm::vec2 corner :
         {localMin, localMin + glm::vec2(size.x, 0.0f), localMin + size, localMin + glm::vec2(0.0f, size.y)})
    {
        const glm::vec3 world = t.TransformPoint({corner, 0.0f});
        shape.worldMin = glm::min(shape.worldMin, glm::vec2(world));
        shape.worldMax = glm::max(shape.worldMax, glm::vec2(world));
    }
    return shape;
}

bool SpriteMaskShape::Affects(const Renderer& renderer, const SortingGroup* rendererGroup) const
{
    // A mask inside a group affects only renderers of that same group; one without a group is not
    // limited this way.
    if (group && group != rendererGroup)
        return false;
    if (!customRange)
        return true;
    const glm::ivec2 key{renderer.SortingLayerIndex(), renderer.sortingOrder};
    const auto below = [](glm::ivec2 a, glm::ivec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); };
    // The back end is excluded and the front end included, with the layer compared before the
    // order: on one layer, back 0 and front 5 mask orders 1 to 5.
    return below(back, key) && !below(front, key);
}

bool SpriteMaskShape::Covers(glm::vec2 texel) const
{
    if (texel.x < rect.x || texel.y < rect.y || texel.x >= rect.x + rect.width || texel.y >= rect.y + rect.height)
        return false;
    // Between texel centres, clamped to the sprite's own pixels so a neighbour on the atlas never bleeds in.
    const int minX = static_cast<int>(rect.x);
    const int minY = static_cast<int>(rect.y);
    const int maxX = std::clamp(static_cast<int>(std::ceil(rect.x + rect.width)) - 1, minX, texture->Width() - 1);
    const int maxY = std::clamp(static_cast<int>(std::ceil(rect.y + rect.height)) - 1, minY, texture->Height() - 1);
    // Texel centres lie at halves, so 10.75 becomes 10.25: three quarters of texel 10 and one
    // quarter of texel 11.
    const float fx = texel.x - 0.5f;
    const float fy = texel.y - 0.5f;
    const int x0 = static_cast<int>(std::floor(fx));
    const int y0 = static_cast<int>(std::floor(fy));
    const float wx = fx - static_cast<float>(x0);
    const float wy = fy - static_cast<float>(y0);
    const auto pixels = texture->Pixels();
    const int width = texture->Width();
    const auto alpha = [&](int x, int y)
    {
        x = std::clamp(x, minX, maxX);
        y = std::clamp(y, minY, maxY);
        // Four bytes per pixel, stored row by row, with alpha last.
        return static_cast<float>(pixels[(static_cast<std::size_t>(y) * width + x) * 4 + 3]);
    };
    const float bottom = alpha(x0, y0) + (alpha(x0 + 1, y0) - alpha(x0, y0)) * wx;
    const float top = alpha(x0, y0 + 1) + (alpha(x0 + 1, y0 + 1) - alpha(x0, y0 + 1)) * wx;
    // Alpha is in bytes here, so the cutoff is scaled to match: 0.5 needs more than 127.5. The
    // test is strict, so fully transparent texels stay outside even at cutoff 0.
    return bottom + (top - bottom) * wy > alphaCutoff * 255.0f;
}

} // namespace engine
