/*
 * Checks a component that steps a sprite renderer through a list of pictures. The helper fills in
 * an inactive box and then activates it, and the tests run a set number of frames and compare the
 * name of the sprite shown.
 */
#include "touch/vyx/VyxAnimation.h"

#include "TouchSceneFixture.h"

#include "engine/object/GameObject.h"
#include "engine/render/SpriteRenderer.h"

#include <vector>

namespace
{
std::shared_ptr<engine::Sprite> Named(const std::string& name)
{
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = name;
    return sprite;
}

class VyxAnimationTest : public TouchSceneFixture
{
protected:
    VyxAnimation& Animated(std::vector<std::shared_ptr<engine::Sprite>> sprites)
    {
        engine::GameObject& go = Box({0.0f, 0.0f});
        // Replaced on every call, so Shown reads the object made last.
        renderer = &go.AddComponent<engine::SpriteRenderer>();
        renderer->sprite = sprites.empty() ? Named("still") : sprites.front();
        VyxAnimation& animation = go.AddComponent<VyxAnimation>();
        animation.spriteList = std::move(sprites);
        animation.isAnimation = true;
        go.SetActive(true);
        return animation;
    }
    std::string Shown() const { return renderer->sprite ? renderer->sprite->name : "none"; }

    engine::SpriteRenderer* renderer = nullptr;
};
} // namespace

TEST_F(VyxAnimationTest, LoopsThroughTheListDroppingTheTimePastEachFrame)
{
    Animated({Named("a"), Named("b"), Named("c")});
    // 10 frames a second at 64 frames a second: a change once more than 0.1 s has gathered, at every 7th frame.
    std::vector<std::string> shown;
    for (int frame = 1; frame <= 21; ++frame)
    {
        app->Frame();
        // These are the frames just before and at each change. Frame 13 proves that the rest is
        // dropped: 13 / 64 is 0.203 s, so with the rest carried over c would already be showing.
        if (frame % 7 == 6 || frame % 7 == 0)
            shown.push_back(Shown());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"a", "b", "b", "c", "c", "a"}));
}

TEST_F(VyxAnimationTest, StandsStillWhenSwitchedOffOrWithoutPictures)
{
    VyxAnimation& animation = Animated({Named("a"), Named("b")});
    animation.isAnimation = false;
    Frames(30);
    EXPECT_EQ(Shown(), "a");
    animation.isAnimation = true;
    Frames(7);
    EXPECT_EQ(Shown(), "b") << "the time counts only while on";

    VyxAnimation& empty = Animated({});
    Frames(30);
    // An empty list must leave the renderer's own sprite in place and the index at 0.
    EXPECT_EQ(Shown(), "still");
    EXPECT_EQ(empty.curSpriteIndex, 0);
}
