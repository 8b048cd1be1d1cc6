/*
 * Checks the events raised as two objects come together and part: closed on arrival, closing in
 * later frames while they stay near, leaved on parting. The fixture's listeners write each event's
 * name into a shared list, and FrameWithBAt() moves the bee, runs one frame and returns what was
 * heard. The second test leaves one object out and supplies it later.
 */
#include "touch/motion/ObjectDistanceChecker.h"

#include "TouchSceneFixture.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Log.h"

#include <string>
#include <vector>

namespace
{
class ObjectDistanceCheckerTest : public TouchSceneFixture
{
protected:
    // Either pointer may be null; the missing-object test relies on that.
    ObjectDistanceChecker& Checker(engine::GameObject* a, engine::GameObject* b)
    {
        auto& checker = engine::GameObject::Create("bee watcher").AddComponent<ObjectDistanceChecker>();
        checker.obj_A = a;
        checker.obj_B = b;
        checker.onClosed.listeners.AddListener([this] { heard.push_back("closed"); });
        checker.onClosing.listeners.AddListener([this] { heard.push_back("closing"); });
        checker.onLeaved.listeners.AddListener([this] { heard.push_back("leaved"); });
        return checker;
    }
    // What the checker raised in one frame with B at x, A staying at the origin.
    std::string FrameWithBAt(float x)
    {
        bee->GetTransform().SetPosition({x, 0.0f, 0.0f});
        // Cleared before the frame, so the result holds this frame's events and nothing from
        // earlier ones.
        heard.clear();
        app->Frame();
        std::string out;
        // Joined with commas so that two events in one frame show up: "closed,closing" would not
        // match "closed" in the table.
        for (const std::string& h : heard)
            out += (out.empty() ? "" : ",") + h;
        return out;
    }

    void SetUp() override
    {
        TouchSceneFixture::SetUp();
        flower = &engine::GameObject::Create("flower");
        bee = &engine::GameObject::Create("bee");
    }

    engine::GameObject* flower = nullptr;
    engine::GameObject* bee = nullptr;
    std::vector<std::string> heard;
};
} // namespace

TEST_F(ObjectDistanceCheckerTest, RaisesClosedOnArrivalClosingWhileNearAndLeavedOnParting)
{
    ObjectDistanceChecker& checker = Checker(flower, bee);
    struct Step
    {
        float x;
        const char* raised;
        bool closing;
    };
    // The rows depend on their order, since each event follows from the row before: 0.5 gives
    // "closing" after 1.0 was near, while 0.2 gives "closed" after 2.0 was far.
    const Step steps[] = {
        {3.0f, "", false},       {1.0f, "closed", true}, // exactly closeDistance counts as near
        {0.5f, "closing", true}, {0.9f, "closing", true}, {1.5f, "leaved", false},
        {2.0f, "", false},       {0.2f, "closed", true},
    };
    int frame = 0;
    for (const Step& step : steps)
    {
        // Has to come before the IsClosing() check, because this call is what moves the bee and
        // runs the frame.
        EXPECT_EQ(FrameWithBAt(step.x), step.raised) << "frame " << frame;
        EXPECT_EQ(checker.IsClosing(), step.closing) << "frame " << frame;
        ++frame;
    }
}

TEST_F(ObjectDistanceCheckerTest, MissingObjectLogsOnceAndWatchesOnceGiven)
{
    engine::CaptureLog log;
    ObjectDistanceChecker& checker = Checker(flower, nullptr);
    // The bee stands exactly on the flower, so silence here comes from the missing obj_B and not
    // from distance.
    EXPECT_EQ(FrameWithBAt(0.0f), "");
    EXPECT_EQ(FrameWithBAt(0.0f), "");
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("ObjectDistanceChecker: bee watcher needs obj_A and obj_B"));
    checker.obj_B = bee;
    // The frames without obj_B did not count as near, so the first frame with both objects is an
    // arrival.
    EXPECT_EQ(FrameWithBAt(0.0f), "closed");
}
