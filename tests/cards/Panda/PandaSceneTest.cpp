/*
 * Loads the Panda card's scene and checks when a press on one of its two touch objects switches
 * the picture to the pressed look. Which object counts depends on whether two moving balls are
 * near each other or apart, so the tests freeze the balls at a chosen distance, inject presses and
 * releases, and read which look is active and which object holds the press. One test leaves the
 * balls to their own animation instead.
 */
#include "cards/Panda/PandaObjectSwap.h"
#include "cards/Panda/PandaVyxObjectSwap.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Log.h"
#include "tests/cards/CardSceneRun.h"
#include "tests/cards/CardToolBar.h"
#include "touch/motion/ObjectDistanceChecker.h"
#include "touch/vyx/VyxSoundClip.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

struct PandaRun : CardSceneRun
{
    // Built before the constructor body loads the scene, so the animators have a system to run
    // them from the first frame. It takes the base class's app, which exists by then.
    engine::AnimatorSystem animation{app}; // the balls' dance; the harness itself runs no animators
    PandaObjectSwap* swap = nullptr;
    ObjectDistanceChecker* checker = nullptr;

    PandaRun()
    {
        EXPECT_TRUE(loader.LoadScene("Panda"));
        EXPECT_TRUE(RunUntilPlaying());
        app.Frame();
        ExpectNoErrors(log);
        engine::Log::SetEnabled(true);
        swap = engine::FindObjectOfType<PandaObjectSwap>();
        checker = engine::FindObjectOfType<ObjectDistanceChecker>();
    }
    // The balls held still, near or apart, for the next frames.
    void PlaceBalls(bool near)
    {
        // The animator is stopped first, or the dance would move the balls again. At 0.5 each side
        // of the middle they are 1 unit apart, at 4.0 they are 8. The frame lets the checker
        // measure the new distance before it is asserted. A failed ASSERT leaves this helper, not
        // the test that called it.
        engine::FindGameObject("Balls")->GetComponent<engine::Animator>()->SetEnabled(false);
        const float x = near ? 0.5f : 4.0f;
        engine::FindGameObject("Balls/BallA")->GetTransform().SetLocalPosition({-x, 0.0f, 0.0f});
        engine::FindGameObject("Balls/BallB")->GetTransform().SetLocalPosition({x, 0.0f, 0.0f});
        app.Frame();
        ASSERT_EQ(checker->IsClosing(), near);
    }
    static glm::vec3 At(const char* name) { return engine::FindGameObject(name)->GetTransform().Position(); }
    // Both objects are checked, so a state with both looks visible, or neither, satisfies neither
    // Pressed nor Normal.
    bool Pressed() const { return swap->pressObj->ActiveSelf() && !swap->normalObj->ActiveSelf(); }
    bool Normal() const { return !swap->pressObj->ActiveSelf() && swap->normalObj->ActiveSelf(); }
};

} // namespace

TEST(PandaObjectSwap, OnlyTheTouchObjectThatFitsTheDistanceShowsThePressedLook)
{
    struct Case
    {
        bool near;
        const char* pressed;
        bool shows;
    };
    for (const Case c : {Case{true, "Together", true}, Case{true, "Apart", false}, Case{false, "Apart", true},
                         Case{false, "Together", false}})
    {
        SCOPED_TRACE(std::string(c.near ? "near, " : "apart, ") + c.pressed);
        // A fresh scene for each case keeps a press or ball position from leaking into the next
        // one.
        PandaRun run;
        ASSERT_NE(run.swap, nullptr);
        EXPECT_TRUE(run.Normal());
        run.PlaceBalls(c.near);
        run.Touch(1, engine::TouchAction::Down, PandaRun::At(c.pressed));
        EXPECT_EQ(run.Pressed(), c.shows);
        EXPECT_EQ(run.Normal(), !c.shows);
        EXPECT_EQ(run.swap->CurPressingObjName(), c.shows ? c.pressed : "");
        run.Touch(1, engine::TouchAction::Up, PandaRun::At(c.pressed));
        EXPECT_TRUE(run.Normal()) << "the release always ends in the normal look";
        EXPECT_EQ(run.swap->CurPressingObjName(), "");
    }
}

TEST(PandaObjectSwap, TheDistanceCountsOnlyAtThePress)
{
    PandaRun run;
    run.PlaceBalls(true);
    run.Touch(1, engine::TouchAction::Down, PandaRun::At("Together"));
    ASSERT_TRUE(run.Pressed());
    // Together would no longer be accepted at this distance, but the press was judged when it
    // began.
    run.PlaceBalls(false);
    run.app.RunFrames(10);
    EXPECT_TRUE(run.Pressed()) << "the balls parting do not end the press";
    run.Touch(1, engine::TouchAction::Up, PandaRun::At("Together"));
    EXPECT_TRUE(run.Normal());
}

TEST(PandaObjectSwap, ASecondFingerAndTheReleaseOfAnotherObjectChangeNothing)
{
    PandaRun run;
    run.PlaceBalls(false);
    run.Touch(1, engine::TouchAction::Down, PandaRun::At("Apart"));
    ASSERT_TRUE(run.Pressed());
    // The other touch object now counts, but a press is already held.
    run.PlaceBalls(true);
    run.Touch(2, engine::TouchAction::Down, PandaRun::At("Together"));
    EXPECT_TRUE(run.Pressed());
    EXPECT_EQ(run.swap->CurPressingObjName(), "Apart");
    run.Touch(2, engine::TouchAction::Up, PandaRun::At("Together"));
    EXPECT_TRUE(run.Pressed()) << "the release of an object that did not start the press changes nothing";
    // Calls the swap directly with a release for Together, bypassing the touch input; the name
    // does not match the held press, so it has to be ignored.
    run.swap->SwapObject(false, "Together");
    EXPECT_TRUE(run.Pressed());
    run.Touch(1, engine::TouchAction::Up, PandaRun::At("Apart"));
    EXPECT_TRUE(run.Normal());

    // A press that did not count leaves its release without effect on a later press of the other object.
    run.Touch(1, engine::TouchAction::Down, PandaRun::At("Apart"));
    // The balls are still near from the last PlaceBalls call, so Apart does not fit and its press
    // is dropped. Finger 1 stays down while finger 2 starts a press that counts.
    EXPECT_TRUE(run.Normal());
    run.Touch(2, engine::TouchAction::Down, PandaRun::At("Together"));
    EXPECT_TRUE(run.Pressed());
    run.Touch(1, engine::TouchAction::Up, PandaRun::At("Apart"));
    EXPECT_TRUE(run.Pressed());
    run.Touch(2, engine::TouchAction::Up, PandaRun::At("Together"));
    EXPECT_TRUE(run.Normal());
}

TEST(PandaObjectSwap, TheScenesBallsMeetAndPartAgain)
{
    PandaRun run;
    bool wasNear = false;
    bool wasApart = false;
    // 370 frames are a little over six seconds. The conditional below yields one of the two flags
    // as an lvalue, so each frame marks the distance it saw.
    for (int i = 0; i < 6 * 60 + 10; ++i)
    {
        run.app.Frame();
        (run.checker->IsClosing() ? wasNear : wasApart) = true;
    }
    EXPECT_TRUE(wasNear);
    EXPECT_TRUE(wasApart);
    EXPECT_GE(CardSceneRun::PlayedCount("tick"), 1) << "a tick as they meet";
}

TEST(PandaObjectSwap, TheToolBarsNameAndColourButtonsAct)
{
    PandaRun run;
    ExpectNameAndColourButtonsAct(run, {"Panda", "Together", "Apart"});
}
