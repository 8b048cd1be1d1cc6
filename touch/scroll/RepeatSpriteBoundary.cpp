/*
 * Covers the area of one sprite with a grid of smaller copies when the object awakes. It works out
 * the step and scale of a tile, picks the template to copy, places the copies row by row as
 * children of this object, and then switches the original renderer off. Any early return leaves
 * that renderer as it was.
 */
#include "touch/scroll/RepeatSpriteBoundary.h"

#include "engine/object/Objects.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"
#include "touch/scroll/ParallaxAndRepeatScroll.h"

#include <cmath>

ENGINE_DEFINE_TYPE(RepeatSpriteBoundary)

void RepeatSpriteBoundary::Describe(engine::TypeBuilder<RepeatSpriteBoundary>& type)
{
    type.Field("gridX", &RepeatSpriteBoundary::gridX)
        .Field("gridY", &RepeatSpriteBoundary::gridY)
        .Field("tileTemplate", &RepeatSpriteBoundary::tileTemplate)
        .Field("parallaxTgt", &RepeatSpriteBoundary::parallaxTgt)
        .Field("sprite", &RepeatSpriteBoundary::sprite);
}

void RepeatSpriteBoundary::Awake()
{
    engine::SpriteRenderer* own = sprite.Get();
    if (!own)
        own = GetGameObject().GetComponent<engine::SpriteRenderer>();
    if (!own)
    {
        engine::Log::RuntimeWarning(GetGameObject().Path() + ": RepeatSpriteBoundary needs a sprite renderer");
        return;
    }
    const glm::vec3 size = own->GetBounds().Size();
    const float width = size.x;
    const float height = size.y;
    const glm::vec3 origin = GetTransform().Position();
    const glm::vec3 scale = GetTransform().LocalScale();

    // Dividing the scale out gives the unscaled width: a sprite 6 wide at x scale 3 steps by 2 and
    // gets 3 columns of copies at scale 1.
    float cx = width / scale.x;
    float tx = 1.0f;
    // A grid fixes the number of columns instead: 6 wide at scale 3 with gridX 2 steps by 3, with
    // copies at scale 1.5.
    if (gridX != 0.0f)
    {
        cx = width / gridX;
        tx = scale.x / gridX;
    }
    float cy = height / scale.y;
    float ty = 1.0f;
    if (gridY != 0.0f)
    {
        cy = height / gridY;
        ty = scale.y / gridY;
    }
    // A flat or unscaled sprite, or a negative grid, would never fill its area.
    if (!(cx > 0.0f) || !(cy > 0.0f) || !std::isfinite(cx) || !std::isfinite(cy))
    {
        engine::Log::RuntimeWarning(GetGameObject().Path() +
                                    ": RepeatSpriteBoundary cannot tile a sprite of this size, scale and grid");
        return;
    }

    std::unique_ptr<engine::GameObject> temporary;
    const engine::GameObject* tile = tileTemplate.get();
    if (!tile)
    {
        // Owned by this function and gone when it returns; the copies live on. It carries a sprite
        // renderer only, so copies made from it have no scroller to hand parallaxTgt to.
        temporary = std::make_unique<engine::GameObject>("tile");
        temporary->AddComponent<engine::SpriteRenderer>().sprite = own->sprite;
        tile = temporary.get();
    }

    // Halves round to even, as the area's whole size is meant.
    const float rows = std::nearbyint(height);
    // Rounding also absorbs small float errors: with cx at 2, a width of 6.00001 would otherwise
    // let k = 3 through and add a fourth column.
    const float columns = std::nearbyint(width);
    for (int m = 0; cy * static_cast<float>(m) < rows; ++m)
        for (int k = 0; cx * static_cast<float>(k) < columns; ++k)
        {
            engine::GameObject& copy = engine::Instantiate(*tile);
            engine::Transform& placed = copy.GetTransform();
            // The first copy sits on the object's own position and the rest step left and down, so
            // the object marks the top right copy.
            placed.SetPosition(
                {origin.x - cx * static_cast<float>(k), origin.y - cy * static_cast<float>(m), origin.z});
            // Set before the parent is, because a local scale given afterwards would be multiplied
            // by this object's own scale.
            placed.SetLocalScale({tx, ty, 1.0f});
            placed.SetParent(&GetTransform(), true);
            if (auto* renderer = copy.GetComponent<engine::SpriteRenderer>())
            {
                renderer->sortingLayerName = own->sortingLayerName;
                renderer->sortingOrder = own->sortingOrder;
            }
            // Before the copy's first frame, where the scroller takes its target's starting point.
            if (auto* scroll = copy.GetComponent<ParallaxAndRepeatScroll>())
                scroll->moveTgt = parallaxTgt;
        }
    own->SetEnabled(false);
}
