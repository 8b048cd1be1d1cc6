/*
 * Plays the Bomb card's scene frame by frame and checks its cycle: a wait, a burning fuse, the
 * blast and the return to the wait. BombRun loads the scene and runs one frame; the tests then
 * step frames by number or call RunUntil to reach a state. The first test follows a full round,
 * and the other two hold the spark by touch or by direct calls. Time is counted in frames, 60 to
 * the second, so the number run before a check matters.
 */
#include "cards/Bomb/BombBody.h"
#include "cards/Bomb/BombMain.h"
#include "cards/Bomb/BombSpark.h"
#include "engine/input/PointerEventData.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Log.h"
#include "tests/cards/CardSceneRun.h"
#include "touch/sequence/SequencialObjectController.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <algorithm>

namespace
{

using State = BombMain::BombState;

struct BombRun : CardSceneRun
{
    BombMain* main = nullptr;

    BombRun()
    {
        EXPECT_TRUE(loader.LoadScene("Bomb"));
        app.Frame();
        main = engine::FindObjectOfType<BombMain>();
    }
    // The state is tested before each frame, so no frame runs if it already holds. The default of
    // 1200 frames is 20 seconds, which keeps a state that never comes from looping forever.
    bool RunUntil(State state, int frames = 1200)
    {
        for (int i = 0; i < frames && main->state() != state; ++i)
            app.Frame();
        return main->state() == state;
    }
    int Burnt() const
    {
        int hidden = 0;
        for (const auto& line : main->lineList)
            hidden += !line->Enabled();
        return hidden;
    }
    glm::vec3 Spark() const { return main->spark->GetTransform().Position(); }
};

} // namespace

TEST(BombMain, TheFuseBurnsDownTheBombBlowsUpIntoTheMascotAndComesBack)
{
    BombRun run;
    engine::CaptureLog log;
    ASSERT_NE(run.main, nullptr);
    ASSERT_GE(run.main->lineList.size(), 8u);
    EXPECT_FALSE(run.main->spark->GetGameObject().ActiveSelf()) << "unlit at the start";
    const glm::vec3 mascotHome = run.main->mofliDefPos;
    // With the one frame run by BombRun this makes 120, still inside the two-second wait; two more
    // must light the fuse.
    run.app.RunFrames(119);
    EXPECT_EQ(run.main->state(), State::INTERVAL) << "two seconds before the fuse lights";
    run.app.RunFrames(2);
    ASSERT_EQ(run.main->state(), State::BEFORE);
    EXPECT_TRUE(run.main->spark->GetGameObject().ActiveSelf());
    EXPECT_TRUE(AudioManager::Instance()->IsPlayingSE(run.main->spark->handle)) << "hissing";

    run.app.RunFrames(240); // half the burn
    EXPECT_NEAR(static_cast<float>(run.Burnt()), run.main->lineList.size() / 2.0f, 1.0f);
    // The lines go out from the front of the list, so the burning end is the last hidden one. With
    // eight lines about four are hidden here, which gives index 3.
    const auto& burning = *run.main->lineList[static_cast<std::size_t>(run.Burnt() - 1)];
    EXPECT_LT(glm::distance(run.Spark(), burning.GetTransform().Position()), 1e-4f) << "the spark at the burning end";
    float brightest = 0.0f;
    for (int i = 0; i < 60; ++i)
    {
        run.app.Frame();
        brightest = std::max(brightest, run.main->redBodyAlpha);
    }
    EXPECT_GT(brightest, 0.5f) << "the bomb blinks red";

    ASSERT_TRUE(run.RunUntil(State::EXPLOSION, 300));
    EXPECT_TRUE(run.main->mofli->ActiveSelf());
    EXPECT_FALSE(run.main->bombBody->GetGameObject().ActiveSelf());
    EXPECT_FALSE(AudioManager::Instance()->IsPlayingSE(run.main->spark->handle));
    run.app.Frame();
    EXPECT_FALSE(run.main->spark->GetGameObject().ActiveInHierarchy()) << "the ember goes out with the blast";
    ASSERT_TRUE(run.RunUntil(State::AFTER, 120));
    ASSERT_TRUE(run.RunUntil(State::INTERVAL, 300));
    EXPECT_EQ(run.Burnt(), 0);
    EXPECT_EQ(run.main->redBodyAlpha, 0.0f);
    EXPECT_EQ(run.main->countSpeedFactor, 1.0f);
    EXPECT_TRUE(run.main->bombBody->GetGameObject().ActiveSelf());
    EXPECT_FALSE(run.main->mofli->ActiveSelf());
    EXPECT_EQ(run.main->mofli->GetTransform().Position(), mascotHome);
    EXPECT_FALSE(run.main->spark->GetGameObject().ActiveSelf()) << "unlit again until the fuse lights";
    for (const auto& record : log.records)
        if (record.level == engine::LogLevel::Error)
            ADD_FAILURE() << record.message;
}

TEST(BombSpark, AHeldSparkNeverExplodesAndBurnsOnFasterAfterTheRelease)
{
    BombRun run;
    ASSERT_TRUE(run.RunUntil(State::BEFORE));
    run.app.RunFrames(120);
    // countDownTime grows while the fuse burns, so an unchanged value after the hold means the
    // burn stood still.
    const float burnt = run.main->countDownTime;
    run.Touch(1, engine::TouchAction::Down, run.Spark());
    EXPECT_TRUE(run.main->spark->isHold());
    EXPECT_FALSE(AudioManager::Instance()->IsPlayingSE(run.main->spark->handle)) << "the hiss stops";
    run.app.RunFrames(1200); // far longer than the whole fuse
    EXPECT_EQ(run.main->state(), State::BEFORE);
    EXPECT_EQ(run.main->countDownTime, burnt);
    run.Touch(1, engine::TouchAction::Up, run.Spark());
    EXPECT_TRUE(AudioManager::Instance()->IsPlayingSE(run.main->spark->handle));
    EXPECT_NEAR(run.main->countSpeedFactor, 1.2f, 1e-6f);
    run.app.RunFrames(60);
    // 61 frames count here, the 60 above and one for the release: 1.2 * 61 / 60 = 1.22. A frame
    // adds 0.02 at this speed, so the tolerance of 0.05 allows about two frames either way.
    EXPECT_NEAR(run.main->countDownTime - burnt, 1.2f * 61.0f / 60.0f, 0.05f);

    for (int hold = 2; hold <= 12; ++hold)
        run.main->CountSpeedUp();
    EXPECT_EQ(run.main->countSpeedFactor, BombMain::MAX_SPEED) << "the eleventh and later holds stay at 3";
}

TEST(BombSpark, ATouchOutsideTheBurnOnlyClearsTheHold)
{
    BombRun run;
    engine::PointerEventData touch;
    run.main->spark->OnTouchBegan(touch);
    EXPECT_FALSE(run.main->spark->isHold());
    EXPECT_EQ(run.main->countSpeedFactor, 1.0f);
    ASSERT_TRUE(run.RunUntil(State::BEFORE));
    run.main->spark->OnTouchBegan(touch);
    ASSERT_TRUE(run.main->spark->isHold());
    // The state is forced while the spark is held, so the release arrives after the burn: it must
    // clear the hold without starting the hiss again.
    run.main->ChangeState(State::EXPLOSION);
    run.main->spark->OnTouchEnd(touch);
    EXPECT_FALSE(run.main->spark->isHold());
    EXPECT_FALSE(AudioManager::Instance()->IsPlayingSE(run.main->spark->handle)) << "no hiss after the blast";
}
