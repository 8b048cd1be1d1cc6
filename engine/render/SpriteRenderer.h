#pragma once

#include "engine/assets/Asset.h"
#include "engine/assets/Sprite.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Color.h"

#include <glm/vec2.hpp>

namespace engine
{

class SpriteMaskBaker;

enum class SpriteMaskInteraction
{
    None,
    VisibleInsideMask,
    VisibleOutsideMask
};
ENGINE_ENUM_NAMES(SpriteMaskInteraction, {SpriteMaskInteraction::None, "None"},
                  {SpriteMaskInteraction::VisibleInsideMask, "VisibleInsideMask"},
                  {SpriteMaskInteraction::VisibleOutsideMask, "VisibleOutsideMask"})

// A sprite at its object's placement, tinted by `color`. With the tiling shader the sprite's texture repeats
// "_ScaleX" by "_ScaleY" times across the same area. With a mask interaction it shows only inside (or only
// outside) the sprite masks that affect it; with none affecting it, inside shows nothing and outside all.
class SpriteRenderer final : public Renderer
{
    ENGINE_TYPE(SpriteRenderer, Renderer)
public:
    SpriteRenderer();
    ~SpriteRenderer() override;

    std::shared_ptr<Sprite> sprite;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
    SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;

    Bounds GetBounds() const override;
    void Render(DrawList& list) const override;

private:
    void LocalCorners(glm::vec2& min, glm::vec2& max) const;
    // False when no mask affects it and it draws as unmasked.
    bool RenderMasked(DrawList& list, glm::vec2 lo, glm::vec2 hi, glm::vec2 uvMin, glm::vec2 uvMax, glm::vec2 repeat,
                      Color tint) const;

    mutable std::unique_ptr<SpriteMaskBaker> _maskBaker; // the masked picture, kept between frames
};

} // namespace engine
