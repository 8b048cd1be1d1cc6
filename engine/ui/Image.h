#pragma once

#include "engine/assets/Asset.h"
#include "engine/assets/Sprite.h"
#include "engine/ui/Graphic.h"

#include <memory>
#include <vector>

namespace engine
{

// A sprite (or plain colour) stretched over the rectangle; `fillAmount` shows its left part only.
class Image final : public Graphic
{
    ENGINE_TYPE(Image, Graphic)
public:
    std::shared_ptr<Sprite> sprite;
    float fillAmount = 1.0f; // 0 to 1, horizontally from the left

    void AddQuads(std::vector<UiQuad>& out) const override;
};

} // namespace engine
