/*
 * Changes the object's sprite at each press, stepping through spriteList in a circle or drawing at
 * random until the sprite differs from the shown one.
 */
#include "touch/vyx/VyxSpriteSequence.h"

#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Random.h"

#include <algorithm>

ENGINE_DEFINE_TYPE(VyxSpriteSequence)

void VyxSpriteSequence::Describe(engine::TypeBuilder<VyxSpriteSequence>& type)
{
    type.Field("spriteList", &VyxSpriteSequence::spriteList).Field("showRandom", &VyxSpriteSequence::showRandom);
}

void VyxSpriteSequence::OnTouchBegan(engine::PointerEventData&)
{
    if (spriteList.empty())
        return;
    if (showRandom)
    {
        // Compared by pointer with the sprite on the object now, so one set elsewhere counts too;
        // curSpriteIndex is not touched in this mode.
        const std::shared_ptr<engine::Sprite> shown = GetSprite();
        // Without another sprite in the list the draw below would never end.
        if (std::all_of(spriteList.begin(), spriteList.end(), [&](const auto& s) { return s == shown; }))
            return;
        std::shared_ptr<engine::Sprite> next;
        do
            next = spriteList[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(spriteList.size())))];
        while (next == shown);
        SetSprite(next);
        return;
    }
    // Advances before showing: with three sprites and a start at 0, presses show 1, 2, then 0.
    curSpriteIndex = (curSpriteIndex + 1) % static_cast<int>(spriteList.size());
    SetSprite(spriteList[static_cast<std::size_t>(curSpriteIndex)]);
}
