/*
 * Checks background tiles that follow a share of a target's movement and jump by a whole strip
 * once they are more than half a tile outside the view. Tile() builds a tile with a counter beside
 * it that counts the "Repeated" message sent for each jump. The tests move the target or the tile,
 * run frames and compare positions, both for the world form and for the local form, which works in
 * its parent's coordinates. The rest cover a missing target, camera or tile size, each reported
 * once while whatever can still work goes on.
 */
#include "touch/scroll/ParallaxAndRepeatScroll.h"

#include "TouchSceneFixture.h"

#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"
#include "touch/scroll/ParallaxAndRepeatScrollLocal.h"

namespace
{
// Counts the "Repeated" messages its object receives.
class ParallaxWrapCounter : public engine::Behaviour
{
    ENGINE_TYPE(ParallaxWrapCounter, engine::Behaviour)
public:
    int repeated = 0;
    void Repeated() { ++repeated; }
};
ENGINE_DEFINE_TYPE(ParallaxWrapCounter)
void ParallaxWrapCounter::Describe(engine::TypeBuilder<ParallaxWrapCounter>& type)
{
    // The message finds the method by this registered name, which must match the one the scroll
    // sends.
    type.Operation("Repeated", &ParallaxWrapCounter::Repeated);
}

// The camera shows x in [-2, 2] and y in [-1.5, 1.5]. Tiles are 1 x 1, five across and four down, so a tile may
// go half a tile past an edge before it jumps a whole strip.
class ParallaxAndRepeatScrollTest : public TouchSceneFixture
{
protected:
    // T is the world or the local form; both have the same fields. The target may be null.
    template <typename T>
    T& Tile(glm::vec3 at, engine::Transform* target)
    {
        engine::GameObject& go = engine::GameObject::Create("hill");
        go.GetTransform().SetPosition(at);
        auto& scroll = go.AddComponent<T>();
        scroll.moveTgt = target;
        scroll.myWidth = 1.0f;
        scroll.myHeight = 1.0f;
        scroll.tileNumH = 5.0f;
        scroll.tileNumV = 4.0f;
        // Without this flag no message is sent, and the counter would stay at 0 even when the tile
        // jumps.
        scroll.RepeatedToMessage = true;
        // On the tile's own object, where the message arrives. Another call of Tile() would point
        // counter at the newer tile.
        counter = &go.AddComponent<ParallaxWrapCounter>();
        return scroll;
    }

    void SetUp() override
    {
        TouchSceneFixture::SetUp();
        viewObject = &engine::GameObject::Create("view");
    }

    engine::GameObject* viewObject = nullptr;
    ParallaxWrapCounter* counter = nullptr;
};
} // namespace

TEST_F(ParallaxAndRepeatScrollTest, FollowsItsShareOfTheTargetAndWrapsOneWayAFrame)
{
    auto& scroll = Tile<ParallaxAndRepeatScroll>({-2.3f, 1.8f, 0.0f}, &viewObject->GetTransform());
    scroll.moveRate = 0.5f;
    viewObject->GetTransform().SetPosition({4.0f, 0.0f, 0.0f}); // before the first frame: taken as the start
    app->Frame();
    EXPECT_FLOAT_EQ(scroll.screenLeft, -2.0f);
    EXPECT_FLOAT_EQ(scroll.screenTop, 1.5f);
    // Half the tile's width of 1, so the tile jumps beyond x = -2.5 or 2.5; in height, beyond y =
    // -2 or 2.
    EXPECT_FLOAT_EQ(scroll.widthLimit, 0.5f);
    EXPECT_FLOAT_EQ(scroll.heightLimit, 0.5f);
    EXPECT_NEAR(scroll.GetTransform().Position().x, -2.3f, 1e-5f) << "no jump at the start";

    // Out past the left and the top edge at once: across first ...
    viewObject->GetTransform().SetPosition({3.4f, 0.6f, 0.0f});
    app->Frame();
    // The target moved by (-0.6, 0.6); at rate 0.5 the tile goes by (-0.3, 0.3) to (-2.6, 2.1).
    // That is past -2.5, so five tiles of width 1 are added, giving 2.4, which is inside the right
    // limit of 2.5.
    EXPECT_NEAR(scroll.GetTransform().Position().x, -2.6f + 5.0f, 1e-5f);
    // Already past the top limit of 2, but this frame's one jump went to the x axis.
    EXPECT_NEAR(scroll.GetTransform().Position().y, 2.1f, 1e-5f);
    EXPECT_EQ(counter->repeated, 1);
    // ... and down in the next frame, with the target at rest.
    app->Frame();
    EXPECT_NEAR(scroll.GetTransform().Position().x, 2.4f, 1e-5f);
    // Four tiles of height 1 down: -1.9, just inside the lower limit of -2.
    EXPECT_NEAR(scroll.GetTransform().Position().y, 2.1f - 4.0f, 1e-5f);
    EXPECT_EQ(counter->repeated, 2);
    app->Frame();
    // At (2.4, -1.9) the tile is within both limits, so it does not jump back and forth.
    EXPECT_EQ(counter->repeated, 2);
}

TEST_F(ParallaxAndRepeatScrollTest, LocalKeepsItsOwnEdgesAndWrapsWithoutTarget)
{
    engine::GameObject& strip = engine::GameObject::Create("strip");
    // The parent's offset of 10 sets local and world coordinates far apart, so using the wrong
    // ones would show.
    strip.GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
    engine::CaptureLog log;
    auto& scroll = Tile<ParallaxAndRepeatScrollLocal>({0.0f, 0.0f, 0.0f}, nullptr);
    // With false the tile keeps its local position rather than its place in the world.
    scroll.GetTransform().SetParent(&strip.GetTransform(), false);
    scroll.GetTransform().SetLocalPosition({-1.4f, 0.0f, 0.0f});
    scroll.screenLeft = -1.0f; // kept; the others come from the camera
    // Set before the first frame, replacing the 5 from Tile(): a jump is now 3 wide.
    scroll.tileNumH = 3.0f;
    app->Frame();
    EXPECT_FLOAT_EQ(scroll.screenLeft, -1.0f);
    EXPECT_FLOAT_EQ(scroll.screenRight, 2.0f);
    EXPECT_FLOAT_EQ(scroll.widthLimit, 0.5f);
    // The kept left edge of -1 less half a tile puts the limit at -1.5, so -1.4 stays.
    EXPECT_NEAR(scroll.GetTransform().LocalPosition().x, -1.4f, 1e-5f);

    // Local -1.6 is past the kept left edge, though the world point (8.4) is far right of the screen.
    scroll.GetTransform().SetLocalPosition({-1.6f, 0.0f, 0.0f});
    app->Frame();
    EXPECT_NEAR(scroll.GetTransform().LocalPosition().x, 1.4f, 1e-5f);
    EXPECT_EQ(counter->repeated, 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0) << "no target is normal for the local form";
}

TEST_F(ParallaxAndRepeatScrollTest, MissingTargetLogsOnceAndStillWraps)
{
    engine::CaptureLog log;
    auto& scroll = Tile<ParallaxAndRepeatScroll>({0.0f, 0.0f, 0.0f}, nullptr);
    Frames(3);
    // Three frames without a target, yet one warning.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("ParallaxAndRepeatScroll: hill has no moveTgt"));
    scroll.GetTransform().SetPosition({2.7f, 0.0f, 0.0f});
    app->Frame();
    // 2.7 is past the right limit of 2.5, so the tile goes back by five widths to -2.3.
    EXPECT_NEAR(scroll.GetTransform().Position().x, 2.7f - 5.0f, 1e-5f);

    // A target given late is followed from where it then is.
    viewObject->GetTransform().SetPosition({1.0f, 0.0f, 0.0f});
    scroll.moveTgt = viewObject->GetTransform();
    app->Frame();
    // The target's first known place is its starting point, so its being at x = 1 does not move
    // the tile.
    EXPECT_NEAR(scroll.GetTransform().Position().x, -2.3f, 1e-5f);
    viewObject->GetTransform().SetPosition({1.5f, 0.0f, 0.0f});
    app->Frame();
    // moveRate is left at its default, and the tile takes the target's full 0.5.
    EXPECT_NEAR(scroll.GetTransform().Position().x, -1.8f, 1e-5f);
}

TEST_F(ParallaxAndRepeatScrollTest, NoCameraLogsAndKeepsTheGivenEdges)
{
    // Switched off before the tile exists, so the edges can come only from the values set below.
    engine::FindGameObject("Main Camera")->SetActive(false);
    engine::CaptureLog log;
    auto& scroll = Tile<ParallaxAndRepeatScroll>({0.0f, 0.0f, 0.0f}, &viewObject->GetTransform());
    scroll.screenLeft = -1.0f;
    scroll.screenRight = 1.0f;
    scroll.screenTop = 1.0f;
    scroll.screenBottom = -1.0f;
    scroll.tileNumH = 3.0f;
    // Takes the target's place at 0 as the start; the move to 1.6 then counts in full.
    app->Frame();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("ParallaxAndRepeatScroll: hill finds no main camera"));
    EXPECT_FLOAT_EQ(scroll.widthLimit, 0.5f);
    viewObject->GetTransform().SetPosition({1.6f, 0.0f, 0.0f});
    app->Frame();
    // Following brings the tile to 1.6, past the limit of 1 + 0.5, and three widths back make it
    // -1.4.
    EXPECT_NEAR(scroll.GetTransform().Position().x, 1.6f - 3.0f, 1e-5f);
}

TEST_F(ParallaxAndRepeatScrollTest, NoTileSizeLogsAndOnlyFollows)
{
    engine::CaptureLog log;
    auto& scroll = Tile<ParallaxAndRepeatScroll>({-3.0f, 0.0f, 0.0f}, &viewObject->GetTransform());
    // Overrides the 1 x 1 from Tile(). The object has no sprite either, so there is nothing to
    // take a size from.
    scroll.myWidth = 0.0f;
    scroll.myHeight = 0.0f;
    app->Frame();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("ParallaxAndRepeatScroll: hill has no tile size and no sprite"));
    viewObject->GetTransform().SetPosition({-1.0f, 0.0f, 0.0f});
    Frames(3);
    // The target's single move of -1 is applied once, not again in each of the three frames.
    EXPECT_NEAR(scroll.GetTransform().Position().x, -4.0f, 1e-5f);
    EXPECT_EQ(counter->repeated, 0) << "off the screen but with nothing to jump by";
}
