/*
 * Checks tiles that jump back by a whole strip once they are more than half a tile outside the
 * view, without following any target. The tests place a tile, run a frame and compare its
 * position, with a counter beside it for the "Repeated" message. Tile size comes from a sprite or
 * from the fields, and edges come from the camera or from values given beforehand; the local form
 * measures in its parent's coordinates. Without a tile size there is one warning and no jump.
 */
#include "touch/scroll/RepeatScroll2D.h"

#include "TouchSceneFixture.h"

#include "engine/assets/Sprite.h"
#include "engine/assets/Texture.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Log.h"
#include "touch/scroll/RepeatScroll2DLocal.h"

#include <memory>

namespace
{
// Counts the "Repeated" messages its object receives.
class RepeatScrollCounter : public engine::Behaviour
{
    ENGINE_TYPE(RepeatScrollCounter, engine::Behaviour)
public:
    int repeated = 0;
    void Repeated() { ++repeated; }
};
ENGINE_DEFINE_TYPE(RepeatScrollCounter)
void RepeatScrollCounter::Describe(engine::TypeBuilder<RepeatScrollCounter>& type)
{
    // The message finds the method by this registered name, which must match the one the scroll
    // sends.
    type.Operation("Repeated", &RepeatScrollCounter::Repeated);
}

// The camera shows x in [-2, 2] and y in [-1.5, 1.5].
class RepeatScroll2DTest : public TouchSceneFixture
{
protected:
    // Builds a tile of either form without a sprite, so its size is whatever the test writes into
    // the fields.
    template <typename T>
    T& Cloud(glm::vec3 at)
    {
        engine::GameObject& go = engine::GameObject::Create("cloud");
        go.GetTransform().SetPosition(at);
        auto& scroll = go.AddComponent<T>();
        // Without this flag a jump sends no message and the counter stays at 0.
        scroll.RepeatedToMessage = true;
        counter = &go.AddComponent<RepeatScrollCounter>();
        return scroll;
    }
    RepeatScrollCounter* counter = nullptr;
};
} // namespace

TEST_F(RepeatScroll2DTest, WrapsAcrossAndDownInOneFrameWithOneMessage)
{
    // A 1 x 0.5 sprite gives the tile's size.
    engine::GameObject& go = engine::GameObject::Create("cloud");
    auto& sprite = go.AddComponent<engine::SpriteRenderer>();
    sprite.sprite = std::make_shared<engine::Sprite>();
    sprite.sprite->texture = std::make_shared<engine::Texture>(100, 50, engine::Color::White());
    sprite.sprite->rect = {0, 0, 100, 50};
    // 100 x 50 pixels at 100 pixels per unit make 1 x 0.5 units.
    sprite.sprite->pixelsPerUnit = 100.0f;
    auto& scroll = go.AddComponent<RepeatScroll2D>();
    scroll.RepeatedToMessage = true;
    counter = &go.AddComponent<RepeatScrollCounter>();
    // Size and edges are filled in by the end of this frame; they are read just below.
    app->Frame();
    EXPECT_FLOAT_EQ(scroll.myWidth, 1.0f);
    EXPECT_FLOAT_EQ(scroll.myHeight, 0.5f);
    EXPECT_FLOAT_EQ(scroll.screenRight, 2.0f);
    EXPECT_FLOAT_EQ(scroll.screenBottom, -1.5f);

    // Moved out past the left edge by more than half a tile, and past the top by more than half a tile.
    go.GetTransform().SetPosition({-2.6f, 1.8f, 0.0f});
    app->Frame();
    // The left limit is -2 - 0.5 = -2.5. With tileNum left at its default the jump is two tiles,
    // here 2 units.
    EXPECT_NEAR(go.GetTransform().Position().x, -2.6f + 2.0f, 1e-5f);
    // The top limit is 1.5 + 0.25 = 1.75, and two tiles of 0.5 bring 1.8 down to 0.8.
    EXPECT_NEAR(go.GetTransform().Position().y, 1.8f - 1.0f, 1e-5f);
    // Both axes jumped in the same frame, yet one message was sent.
    EXPECT_EQ(counter->repeated, 1);

    go.GetTransform().SetPosition({2.4f, -1.7f, 0.0f}); // within half a tile of both edges
    app->Frame();
    // The limits are 2.5 on the right and -1.75 at the bottom, so neither axis jumps.
    EXPECT_EQ(go.GetTransform().Position(), glm::vec3(2.4f, -1.7f, 0.0f));
    EXPECT_EQ(counter->repeated, 1);
}

TEST_F(RepeatScroll2DTest, LocalKeepsItsOwnEdgesAndWithoutSpriteItsOwnSize)
{
    engine::GameObject& strip = engine::GameObject::Create("strip");
    // The parent's offset of 10 keeps the tile's world height far from its local one, so a mix-up
    // would show.
    strip.GetTransform().SetPosition({0.0f, 10.0f, 0.0f});
    auto& scroll = Cloud<RepeatScroll2DLocal>({0.0f, 0.0f, 0.0f});
    scroll.GetTransform().SetParent(&strip.GetTransform(), false);
    scroll.myWidth = 1.0f;
    scroll.myHeight = 1.0f;
    scroll.tileNum = 3.0f;
    scroll.screenBottom = -0.5f; // kept
    app->Frame();
    EXPECT_FLOAT_EQ(scroll.myWidth, 1.0f);
    EXPECT_FLOAT_EQ(scroll.screenBottom, -0.5f);
    EXPECT_FLOAT_EQ(scroll.screenTop, 1.5f);

    scroll.GetTransform().SetLocalPosition({0.0f, -1.1f, 0.0f});
    app->Frame();
    // The kept bottom edge puts the limit at -0.5 - 0.5 = -1. Three tiles up from -1.1 is 1.9,
    // inside the upper limit of 1.5 + 0.5 = 2.
    EXPECT_NEAR(scroll.GetTransform().LocalPosition().y, -1.1f + 3.0f, 1e-5f);
    EXPECT_EQ(counter->repeated, 1);
}

TEST_F(RepeatScroll2DTest, NoCameraLogsAndKeepsTheGivenEdges)
{
    // Switched off before the tile exists, so the edges written below are the ones in use.
    engine::FindGameObject("Main Camera")->SetActive(false);
    engine::CaptureLog log;
    auto& scroll = Cloud<RepeatScroll2D>({0.0f, 0.0f, 0.0f});
    scroll.screenLeft = -1.0f;
    scroll.screenRight = 1.0f;
    scroll.screenTop = 1.0f;
    scroll.screenBottom = -1.0f;
    scroll.myWidth = 0.5f;
    scroll.myHeight = 0.5f;
    app->Frame();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "RepeatScroll2D: cloud finds no main camera"));
    EXPECT_FLOAT_EQ(scroll.screenLeft, -1.0f);
    scroll.GetTransform().SetPosition({1.3f, 0.0f, 0.0f});
    app->Frame();
    // The limit is 1 + 0.25 = 1.25, and two tiles of 0.5 take 1.3 back to 0.3.
    EXPECT_NEAR(scroll.GetTransform().Position().x, 1.3f - 1.0f, 1e-5f);
}

TEST_F(RepeatScroll2DTest, NoTileSizeLogsAndNeverReportsAJump)
{
    engine::CaptureLog log;
    // Well outside the left and top edges, where a tile with a size would jump.
    auto& scroll = Cloud<RepeatScroll2D>({-3.0f, 2.0f, 0.0f});
    Frames(3);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("RepeatScroll2D: cloud has no tile size and no sprite"));
    EXPECT_EQ(scroll.GetTransform().Position(), glm::vec3(-3.0f, 2.0f, 0.0f));
    // With a size of 0 a jump would cover no distance, and none is announced although messages are
    // switched on.
    EXPECT_EQ(counter->repeated, 0);
}
