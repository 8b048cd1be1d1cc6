/*
 * Checks which sprite a renderer shows after presses on an object with a sprite list, in cyclic
 * and random mode. Sprites are compared as shared pointers, so "another sprite" means another
 * object, and the tests preset the renderer's sprite as the one being shown.
 */
#include "touch/vyx/VyxSpriteSequence.h"

#include "VyxTouchFixture.h"

#include "engine/object/GameObject.h"
#include "engine/render/SpriteRenderer.h"

#include <vector>

namespace
{
std::vector<std::shared_ptr<engine::Sprite>> MakeSprites(int count)
{
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    for (int i = 0; i < count; ++i)
    {
        sprites.push_back(std::make_shared<engine::Sprite>());
        sprites.back()->name = "s" + std::to_string(i);
    }
    return sprites;
}
} // namespace

using VyxSpriteSequenceTest = VyxTouchFixture;

TEST_F(VyxSpriteSequenceTest, PressesCycleFromTheSecondSprite)
{
    engine::GameObject& go = Touchable("toy");
    engine::SpriteRenderer& renderer = go.AddComponent<engine::SpriteRenderer>();
    VyxSpriteSequence& sequence = go.AddComponent<VyxSpriteSequence>();
    sequence.spriteList = MakeSprites(3);
    renderer.sprite = sequence.spriteList[0];
    std::vector<std::string> shown;
    for (int i = 0; i < 4; ++i)
    {
        Tap();
        shown.push_back(renderer.sprite->name);
    }
    // The first press moves on from the sprite at index 0 and does not show it again; the third
    // wraps from index 2 to 0.
    EXPECT_EQ(shown, (std::vector<std::string>{"s1", "s2", "s0", "s1"}));
}

TEST_F(VyxSpriteSequenceTest, RandomModeRedrawsUntilTheSpriteChanges)
{
    engine::GameObject& go = Touchable("toy");
    engine::SpriteRenderer& renderer = go.AddComponent<engine::SpriteRenderer>();
    VyxSpriteSequence& sequence = go.AddComponent<VyxSpriteSequence>();
    sequence.spriteList = MakeSprites(3);
    sequence.showRandom = true;
    // Only the renderer is set, not curSpriteIndex, so the first draw is turned down because of
    // what is on screen: 0.9 * 3 = 2.7 gives index 2 again, then 0.1 * 3 = 0.3 gives index 0.
    renderer.sprite = sequence.spriteList[2];
    // Draws: index 2 (the shown one, drawn again), then index 0.
    engine::Random::Replace(std::make_unique<engine::ScriptedRandom>(std::vector<double>{0.9, 0.1}));
    Press();
    EXPECT_EQ(renderer.sprite, sequence.spriteList[0]);
    EXPECT_EQ(sequence.curSpriteIndex, 0);
}

TEST_F(VyxSpriteSequenceTest, ListsWithoutAnotherSpriteChangeNothing)
{
    engine::GameObject& go = Touchable("toy");
    engine::SpriteRenderer& renderer = go.AddComponent<engine::SpriteRenderer>();
    VyxSpriteSequence& sequence = go.AddComponent<VyxSpriteSequence>();
    const auto only = MakeSprites(1)[0];
    renderer.sprite = only;
    Tap(); // empty list
    EXPECT_EQ(renderer.sprite, only);
    // Two entries but one sprite: redrawing until the sprite changes would never end, so a check
    // of the list's size alone is not enough.
    sequence.spriteList = {only, only};
    sequence.showRandom = true;
    Tap();
    EXPECT_EQ(renderer.sprite, only);
}
