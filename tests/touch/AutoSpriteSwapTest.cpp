/*
 * Steps AutoSpriteSwap frame by frame and checks which sprite its renderer shows. Activation shows
 * a sprite at once, after which intervals and flips alternate until the granted count is used up
 * and the renderer's own sprite returns. The other tests cover swapping without end and an empty
 * list.
 */
#include "touch/sequence/AutoSpriteSwap.h"

#include "engine/object/GameObject.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{

// Sprites are compared by pointer, so separate empty ones are enough to tell them apart.
std::shared_ptr<engine::Sprite> MakeSprite()
{
    return std::make_shared<engine::Sprite>();
}

} // namespace

TEST(AutoSpriteSwap, FlipsAfterEachIntervalAndReturnsToTheOwnSpriteWhenIdle)
{
    engine::Application app;
    engine::GameObject& object = engine::GameObject::Create("blinker");
    auto& renderer = object.AddComponent<engine::SpriteRenderer>();
    const auto own = MakeSprite();
    renderer.sprite = own;
    auto& swap = object.AddComponent<AutoSpriteSwap>();
    swap.sprites = {MakeSprite(), MakeSprite(), MakeSprite()};
    // Keeps the component idle through the first frame, so the own sprite can be checked before
    // Activate starts the swapping.
    swap.activeOnCreate = false;
    // At a rate of 1 the decisions below all flip, which makes the sequence predictable.
    swap.swapRate = 1.0f;
    swap.intervalCount = 1;
    swap.durationCount = 2;
    app.Frame();
    EXPECT_EQ(renderer.sprite, own);

    swap.Activate();
    // The index advances before showing, so the first flip shows the second sprite.
    EXPECT_EQ(renderer.sprite, swap.sprites[1]);
    // One entry a frame. The index goes 1, 2 and then wraps to 0, and the two granted flips come
    // on top of the sprite shown by Activate.
    const std::vector<std::shared_ptr<engine::Sprite>> expected = {
        swap.sprites[1], // waiting out the interval
        swap.sprites[2], // decision 1 flips
        swap.sprites[2], // interval
        swap.sprites[0], // decision 2 flips, the last granted
        own,             // idle again
    };
    for (const auto& sprite : expected)
    {
        app.Frame();
        EXPECT_EQ(renderer.sprite, sprite);
    }
}

TEST(AutoSpriteSwap, ActiveOnCreateSwapsWithoutEndAndOneSpriteAlwaysShowsThatSprite)
{
    engine::Application app;
    engine::GameObject& object = engine::GameObject::Create("blinker");
    auto& renderer = object.AddComponent<engine::SpriteRenderer>();
    auto& swap = object.AddComponent<AutoSpriteSwap>();
    swap.sprites = {MakeSprite()};
    swap.swapRate = 1.0f;
    app.RunFrames(5);
    EXPECT_EQ(renderer.sprite, swap.sprites[0]);
    // A negative count after five frames marks swapping without end.
    EXPECT_LT(swap.remainCount, 0);
}

TEST(AutoSpriteSwap, AnEmptySpriteListIsLoggedAndTheSwappingStops)
{
    engine::Application app;
    engine::GameObject& object = engine::GameObject::Create("blinker");
    auto& renderer = object.AddComponent<engine::SpriteRenderer>();
    const auto own = MakeSprite();
    renderer.sprite = own;
    engine::CaptureLog log;
    // Added after the log is opened, so an error raised at creation would be caught as well. One
    // error over three frames shows that the component stops instead of reporting again.
    object.AddComponent<AutoSpriteSwap>();
    app.RunFrames(3);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("no sprites to swap to"));
    EXPECT_EQ(renderer.sprite, own);
}
