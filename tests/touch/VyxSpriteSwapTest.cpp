/*
 * Checks a component that shows one sprite while its object is pressed and another when it is
 * free. Its normal sprite comes from the renderer when the component is added, so the tests set up
 * the renderer first. Later changes through SetSprite are stored and reach the renderer at the
 * next touch event or refresh.
 */
#include "touch/vyx/VyxSpriteSwap.h"

#include "VyxTouchFixture.h"

#include "engine/object/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace
{
std::shared_ptr<engine::Sprite> MakeSprite(const std::string& name)
{
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = name;
    return sprite;
}
} // namespace

using VyxSpriteSwapTest = VyxTouchFixture;

TEST_F(VyxSpriteSwapTest, ShowsThePressedSpriteOnlyWhilePressed)
{
    engine::GameObject& go = Touchable("toy");
    const auto normal = MakeSprite("normal");
    const auto pressed = MakeSprite("pressed");
    engine::SpriteRenderer& renderer = go.AddComponent<engine::SpriteRenderer>();
    renderer.sprite = normal;
    VyxSpriteSwap& swap = go.AddComponent<VyxSpriteSwap>();
    swap.pressSprite = pressed;
    // Holds before any frame or touch, so the sprite was taken over while the component was being
    // added.
    EXPECT_EQ(swap.normalSprite, normal);

    Press();
    EXPECT_EQ(renderer.sprite, pressed);
    Release();
    EXPECT_EQ(renderer.sprite, normal);
}

TEST_F(VyxSpriteSwapTest, NewSpritesShowAtTheNextEventOrAtOnceOnRefresh)
{
    engine::GameObject& go = Touchable("toy");
    engine::SpriteRenderer& renderer = go.AddComponent<engine::SpriteRenderer>();
    renderer.sprite = MakeSprite("normal");
    VyxSpriteSwap& swap = go.AddComponent<VyxSpriteSwap>();
    swap.pressSprite = MakeSprite("pressed");
    const auto newPressed = MakeSprite("new pressed");
    const auto newNormal = MakeSprite("new normal");

    Press();
    // The pressed sprite comes first in the arguments, then the normal one.
    swap.SetSprite(newPressed, newNormal);
    EXPECT_NE(renderer.sprite, newPressed) << "not shown before the refresh";
    swap.RefleshSprite();
    EXPECT_EQ(renderer.sprite, newPressed) << "grabbed: the pressed sprite";
    Release();
    EXPECT_EQ(renderer.sprite, newNormal);
    // Clearing the renderer makes sure that the refresh itself puts the normal sprite back.
    renderer.sprite = nullptr;
    swap.RefleshSprite();
    EXPECT_EQ(renderer.sprite, newNormal) << "free: the normal sprite";
}

TEST_F(VyxSpriteSwapTest, AnObjectWithoutRendererIgnoresTouches)
{
    engine::GameObject& go = Touchable("bare");
    VyxSpriteSwap& swap = go.AddComponent<VyxSpriteSwap>();
    swap.pressSprite = MakeSprite("pressed");
    // With no renderer there is nothing to take a normal sprite from or to draw on, so touch and
    // refresh must both pass without effect.
    Tap();
    swap.RefleshSprite();
    EXPECT_EQ(swap.normalSprite, nullptr);
}
