/*
 * Counts rendered frames to decide when the renderer gets its next sprite. Activate or Start sets
 * remainCount and swaps at once; Update then waits out the interval, draws against swapRate and
 * uses up one decision. At zero it puts back the sprite that Start saved.
 */
#include "touch/sequence/AutoSpriteSwap.h"

#include "engine/object/GameObject.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"

ENGINE_DEFINE_TYPE(AutoSpriteSwap)

void AutoSpriteSwap::Describe(engine::TypeBuilder<AutoSpriteSwap>& type)
{
    type.Field("sprites", &AutoSpriteSwap::sprites)
        .Field("swapRate", &AutoSpriteSwap::swapRate)
        .Field("durationCount", &AutoSpriteSwap::durationCount)
        .Field("intervalCount", &AutoSpriteSwap::intervalCount)
        .Field("activeOnCreate", &AutoSpriteSwap::activeOnCreate)
        .Operation("Activate", static_cast<void (AutoSpriteSwap::*)()>(&AutoSpriteSwap::Activate))
        .Operation("SwapSprite", &AutoSpriteSwap::SwapSprite);
}

void AutoSpriteSwap::Start()
{
    sr = GetComponent<engine::SpriteRenderer>();
    if (!sr)
        engine::Log::Error("AutoSpriteSwap on " + Name() + ": no SpriteRenderer on the object");
    defSprite = sr ? sr->sprite : nullptr;
    spriteIndex = 0;
    remainCount = 0;
    intervalRemainCount = 0;
    if (activeOnCreate)
    {
        // Counting down from -1 moves away from zero, so the swapping goes on.
        remainCount = -1;
        SwapSprite();
    }
}

void AutoSpriteSwap::Update()
{
    if (remainCount == 0)
    {
        if (sr)
            sr->sprite = defSprite;
    }
    else if (intervalRemainCount > 0)
        --intervalRemainCount;
    else
    {
        // Waiting frames do not use up remainCount: with intervalCount 2, two frames pass after a
        // swap and the third decides.
        if (engine::Random::Value() < swapRate)
            SwapSprite();
        --remainCount;
    }
}

void AutoSpriteSwap::Activate(int d)
{
    // Set before the swap, because SwapSprite resets it to 0 when the list is empty.
    remainCount = d;
    SwapSprite();
}

void AutoSpriteSwap::Activate()
{
    Activate(durationCount);
}

void AutoSpriteSwap::SwapSprite()
{
    if (sprites.empty())
    {
        engine::Log::Error("AutoSpriteSwap on " + Name() + ": no sprites to swap to");
        remainCount = 0;
        return;
    }
    // Advances before showing, so from index 0 the first swap of a longer list shows sprites[1].
    spriteIndex = (spriteIndex + 1) % static_cast<int>(sprites.size());
    if (sr)
        sr->sprite = sprites[spriteIndex];
    intervalRemainCount = intervalCount;
}
