/*
 * Plays a clip that writes AnimatorMove's blend fields and calls its start and end by events, and
 * compares the object's path with a blend worked out here. The values the animation writes in one
 * frame place the object in the next, so the test saves them before stepping. A second test sets
 * the fields and calls the methods by hand, without an animator.
 */
#include "touch/motion/AnimatorMove.h"

#include "EaserTestSupport.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Time.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace
{
// One second: the move starts at 0 and ends at 1 by events; `t` overshoots to 1.5 half way, `tx` runs
// straight, `ty` only in the second half.
constexpr const char* CONTROLLER = R"({
  "name": "Slide",
  "clips": {
    "slide": {
      "length": 1.25,
      "curves": [
        {"component": "AnimatorMove", "field": "t", "keys": [[0, 0], [0.5, 1.5], [1, 1]]},
        {"component": "AnimatorMove", "field": "tx", "keys": [[0, 0], [1, 1]]},
        {"component": "AnimatorMove", "field": "ty", "keys": [[0, 0], [0.5, 0], [1, 1]]}
      ],
      "events": [{"time": 0, "function": "StartSetPosition"}, {"time": 1, "function": "EndSetPosition"}]
    }
  },
  "layers": [{"name": "Base Layer", "entry": "Slide", "states": [{"name": "Slide", "clip": "slide"}]}]
})";

struct AnimatorMoveRun
{
    // The application comes first because the animation system is built on it and must be
    // destroyed before it.
    engine::Application app{TweenSettings()};
    engine::AnimatorSystem animation{app};

    AnimatorMove& Slider(bool xyApart)
    {
        engine::GameObject& go = engine::GameObject::Create("sled");
        // Kept inactive until the target, the mode and the controller are in place, so that the
        // clip does not start on a half-configured object.
        go.SetActive(false);
        go.GetTransform().SetPosition({1.0f, 2.0f, 3.0f});
        auto& move = go.AddComponent<AnimatorMove>();
        move.tgtPos = {5.0f, -2.0f, 7.0f};
        move.isXYDifference = xyApart;
        std::string error;
        auto controller = engine::AnimatorController::Parse(CONTROLLER, "Slide.json", error);
        EXPECT_NE(controller, nullptr) << error;
        go.AddComponent<engine::Animator>().SetController(controller);
        go.SetActive(true);
        return move;
    }
};

// The expected position, computed apart from the component. The factors are not clamped: from x 1
// to 5, a t of 1.5 gives -0.5 * 1 + 1.5 * 5 = 7. In the xyApart mode x and y follow their own
// factors and z is 0.
glm::vec3 Blend(const AnimatorMove& m, float t, float tx, float ty, bool xyApart)
{
    if (xyApart)
        return {(1 - tx) * m.startPos.x + tx * m.tgtPos.x, (1 - ty) * m.startPos.y + ty * m.tgtPos.y, 0.0f};
    return (1 - t) * m.startPos + t * m.tgtPos;
}
} // namespace

TEST(AnimatorMove, FollowsTheBlendTheClipWritesBetweenItsEvents)
{
    for (const bool xyApart : {false, true})
    {
        AnimatorMoveRun run;
        AnimatorMove& move = run.Slider(xyApart);
        run.app.Frame();
        ASSERT_TRUE(move.isMoving) << "the clip's first event starts the move";
        EXPECT_EQ(move.startPos, glm::vec3(1.0f, 2.0f, 3.0f));
        float furthestX = 0.0f;
        while (move.isMoving)
        {
            // The blend written by the animation last frame places the object this frame.
            const float t = move.t, tx = move.tx, ty = move.ty;
            run.app.Frame();
            // The end event came during this frame, so the saved factors no longer describe the
            // position; the final place is checked after the loop.
            if (!move.isMoving)
                break;
            ExpectNear(move.GetTransform().Position(), Blend(move, t, tx, ty, xyApart));
            furthestX = std::max(furthestX, move.GetTransform().Position().x);
            // Bounds the loop: the end event is due at one second, so reaching two means it was
            // missed.
            ASSERT_LT(engine::Time::time(), 2.0) << "the end event never came";
        }
        const glm::vec3 end = move.GetTransform().Position();
        EXPECT_NEAR(end.x, 5.0f, 1e-3f) << "xyApart " << xyApart;
        EXPECT_NEAR(end.y, -2.0f, 1e-3f);
        // The joint blend carries z to the target's 7, while the separate one leaves it at 0.
        EXPECT_EQ(end.z, xyApart ? 0.0f : 7.0f);
        if (!xyApart)
        {
            // The peak is 7 at t = 1.5; the limit of 6.5 leaves room for frames that do not fall
            // exactly on that key.
            EXPECT_GT(furthestX, 6.5f) << "unclamped: t of 1.5 goes past the target";
        }
        run.app.Frame();
        EXPECT_EQ(move.GetTransform().Position(), end) << "still after the end event";
    }
}

TEST(AnimatorMove, KeepsAGivenStartWhenAsked)
{
    AnimatorMoveRun run;
    engine::GameObject& go = engine::GameObject::Create("sled");
    go.GetTransform().SetPosition({1.0f, 1.0f, 0.0f});
    auto& move = go.AddComponent<AnimatorMove>();
    // With this off, StartSetPosition must leave startPos alone instead of taking the object's
    // present (1, 1, 0).
    move.isInitializeSetStartPos = false;
    move.startPos = {-1.0f, 0.0f, 0.0f};
    move.tgtPos = {3.0f, 0.0f, 0.0f};
    move.t = 0.25f;
    move.StartSetPosition();
    run.app.Frame();
    // 0.75 * -1 + 0.25 * 3 = 0. Had the start been taken from the object, x would be 0.75 * 1 +
    // 0.75 = 1.5 and y 0.75.
    EXPECT_EQ(move.GetTransform().Position(), glm::vec3(0.0f, 0.0f, 0.0f));
    move.EndSetPosition();
    // If the move were still running, a t of 1 would put the object on the target at x = 3.
    move.t = 1.0f;
    run.app.Frame();
    EXPECT_EQ(move.GetTransform().Position(), glm::vec3(0.0f, 0.0f, 0.0f));
}
