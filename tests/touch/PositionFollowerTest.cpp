/*
 * Checks that an object keeps a fixed offset from its leader: the given diff, or with keepDiff the
 * offset the two had at the start. A second test runs without a leader, expects one warning and no
 * movement, then supplies a leader.
 */
#include "touch/motion/PositionFollower.h"

#include "TouchSceneFixture.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Log.h"

namespace
{
// Adds nothing to the base fixture; it gives these tests their suite name.
class PositionFollowerTest : public TouchSceneFixture
{
};
} // namespace

TEST_F(PositionFollowerTest, KeepsTheOffsetGivenOrFoundAtTheStart)
{
    struct Case
    {
        bool keepDiff;
        glm::vec3 offset; // from the leader after it moved
    };
    // The second offset is the follower's start less the leader's, (0, 0, 0) - (1, 0.5, 0); the
    // diff of (0, 1, 0) has no part in it.
    for (const Case c : {Case{false, {0.0f, 1.0f, 0.0f}}, Case{true, {-1.0f, -0.5f, 0.0f}}})
    {
        engine::GameObject& leader = engine::GameObject::Create("duck");
        leader.GetTransform().SetPosition({1.0f, 0.5f, 0.0f});
        engine::GameObject& go = engine::GameObject::Create("duckling");
        auto& follower = go.AddComponent<PositionFollower>();
        follower.followObj = leader.GetTransform();
        follower.diff = {0.0f, 1.0f, 0.0f};
        follower.keepDiff = c.keepDiff;
        // With keepDiff the offset is taken by the end of this frame, so the leader must not move
        // before it.
        app->Frame();
        leader.GetTransform().SetPosition({-2.0f, 0.0f, 0.0f});
        app->Frame();
        EXPECT_EQ(go.GetTransform().Position(), glm::vec3(-2.0f, 0.0f, 0.0f) + c.offset) << "keepDiff " << c.keepDiff;
        // Both cases share one application, so the first follower is switched off before the next
        // pair is made.
        go.SetActive(false);
    }
}

TEST_F(PositionFollowerTest, NothingToFollowLogsOnceAndStaysPut)
{
    engine::CaptureLog log;
    engine::GameObject& go = engine::GameObject::Create("duckling");
    // Away from the origin, where the late leader will stand, so that staying put and following
    // give different positions.
    go.GetTransform().SetPosition({0.5f, 0.0f, 0.0f});
    auto& follower = go.AddComponent<PositionFollower>();
    Frames(3);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("PositionFollower: duckling has no followObj"));
    EXPECT_EQ(go.GetTransform().Position(), glm::vec3(0.5f, 0.0f, 0.0f));
    engine::GameObject& leader = engine::GameObject::Create("duck");
    follower.followObj = leader.GetTransform();
    app->Frame();
    // diff was not set and adds nothing, so the follower lands on the leader itself.
    EXPECT_EQ(go.GetTransform().Position(), glm::vec3(0.0f));
}
