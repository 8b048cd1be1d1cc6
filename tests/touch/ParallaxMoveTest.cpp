/*
 * Checks that an object moves by a fixed share of its target's movement, measured from where the
 * target was first seen. The fixture sets up a target called view and the object; MoveView()
 * shifts the target and runs the frame in which the object reacts. The tests also switch following
 * off and on again, and supply the target late.
 */
#include "touch/scroll/ParallaxMove.h"

#include "TouchSceneFixture.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Log.h"

namespace
{
class ParallaxMoveTest : public TouchSceneFixture
{
protected:
    void SetUp() override
    {
        TouchSceneFixture::SetUp();
        view = &engine::GameObject::Create("view");
        // Away from the origin, so that taking the origin as the starting point would show up as a
        // jump.
        view->GetTransform().SetPosition({2.0f, 1.0f, 0.0f});
        engine::GameObject& go = engine::GameObject::Create("mountain");
        go.GetTransform().SetPosition({0.0f, -1.0f, 0.0f});
        parallax = &go.AddComponent<ParallaxMove>();
    }
    void MoveView(glm::vec3 by)
    {
        view->GetTransform().SetPosition(view->GetTransform().Position() + by);
        app->Frame();
    }
    glm::vec3 At() const { return parallax->GetTransform().Position(); }

    engine::GameObject* view = nullptr;
    ParallaxMove* parallax = nullptr;
};
} // namespace

TEST_F(ParallaxMoveTest, FollowsAShareOfTheTargetAndResumesWithoutAJump)
{
    parallax->moveTgt = view->GetTransform();
    parallax->moveRate = 0.25f;
    app->Frame();
    EXPECT_EQ(At(), glm::vec3(0.0f, -1.0f, 0.0f)) << "the target's start is where it was, not the origin";
    MoveView({-4.0f, 2.0f, 0.0f});
    // A quarter of (-4, 2) is (-1, 0.5), added to (0, -1). Quarters are exact in binary floats, so
    // plain equality works.
    EXPECT_EQ(At(), glm::vec3(-1.0f, -0.5f, 0.0f));

    parallax->Activate(false);
    MoveView({8.0f, 0.0f, 0.0f});
    EXPECT_EQ(At(), glm::vec3(-1.0f, -0.5f, 0.0f)) << "switched off";
    parallax->Activate(true);
    // This frame takes the target's present place as the new start. Catching up would move the
    // object by 8 * 0.25 = 2.
    app->Frame();
    EXPECT_EQ(At(), glm::vec3(-1.0f, -0.5f, 0.0f)) << "what the target moved meanwhile is not caught up";
    MoveView({4.0f, 0.0f, 0.0f});
    EXPECT_EQ(At(), glm::vec3(0.0f, -0.5f, 0.0f));
}

TEST_F(ParallaxMoveTest, MissingTargetLogsOnceAndALateOneIsFollowedFromWhereItIs)
{
    engine::CaptureLog log;
    Frames(3);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("ParallaxMove: mountain has no moveTgt"));
    parallax->moveTgt = view->GetTransform();
    app->Frame();
    EXPECT_EQ(At(), glm::vec3(0.0f, -1.0f, 0.0f));
    MoveView({1.0f, 0.0f, 0.0f});
    // moveRate is left at its default here, and the object moves by the target's full 1.
    EXPECT_EQ(At(), glm::vec3(1.0f, -1.0f, 0.0f));
}
