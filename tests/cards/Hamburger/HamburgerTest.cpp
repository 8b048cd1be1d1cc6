/*
 * Loads the Hamburger card scene and checks its round: one of three figures peeks out of a stack
 * of layers, touching it finishes the round, and about two seconds later the stack is rebuilt with
 * a newly drawn figure. HamburgerRun brings the scene to rest and finds main, whose layers,
 * figures and timer the tests read. The first test calls the figure's touch handler directly, the
 * second calls Setup repeatedly, and the last sends a real tap through the scene.
 */
#include "cards/Hamburger/HamburgerLayer.h"
#include "cards/Hamburger/HamburgerMain.h"
#include "cards/Hamburger/HamburgerMofli.h"
#include "core/audio/AudioClipPlayerLang.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/physics2d/FixedJoint2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "tests/cards/CardSceneRun.h"
#include "touch/sequence/ActiveObjectSelector.h"
#include "touch/vyx/VyxDragable.h"
#include "touch/vyx/VyxSoundClip.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <set>
#include <string>

namespace
{

struct HamburgerRun : CardSceneRun
{
    HamburgerMain* main = nullptr;

    HamburgerRun()
    {
        EXPECT_TRUE(loader.LoadScene("Hamburger"));
        EXPECT_TRUE(RunUntilPlaying());
        // A second of frames lets the layers settle, so the first test can expect them close to
        // their defPos.
        app.RunFrames(60);
        main = engine::FindObjectOfType<HamburgerMain>();
    }
    // Returns null when no figure is active. With several active it returns the last one and
    // records a failure, as the count is then not 1.
    HamburgerMofli* Shown() const
    {
        HamburgerMofli* shown = nullptr;
        int count = 0;
        for (const auto& mofli : main->moflis)
            if (mofli->GetGameObject().ActiveSelf())
            {
                shown = mofli.Get();
                ++count;
            }
        EXPECT_EQ(count, 1) << "exactly one figure at a time";
        return shown;
    }
};

} // namespace

TEST(HamburgerMain, AFoundFigureSpeaksComesLooseAndTwoSecondsLaterTheStackIsRebuilt)
{
    HamburgerRun run;
    engine::CaptureLog log;
    ASSERT_NE(run.main, nullptr);
    ASSERT_GE(run.main->layers.size(), 5u);
    ASSERT_EQ(run.main->moflis.size(), 3u);
    HamburgerMofli* figure = run.Shown();
    ASSERT_NE(figure, nullptr);
    for (const auto& layer : run.main->layers)
        EXPECT_LT(glm::distance(layer->GetTransform().Position(), layer->defPos), 0.1f) << "the stack stands";

    // Throw a layer off screen, then find the mascot where it peeks out.
    HamburgerLayer& bun = *run.main->layers.back();
    // Position, speed and scale are all spoilt on one layer, so the rebuild has something to reset
    // in each. The speed set here is about 5.8, far above the 0.5 allowed afterwards.
    bun.body->SetPosition({30.0f, 12.0f});
    bun.body->SetVelocity({5.0f, 3.0f});
    bun.GetTransform().SetLocalScale(glm::vec3(0.7f));
    figure->OnTouchBegan(*std::make_unique<engine::PointerEventData>());
    EXPECT_TRUE(run.main->isFinish);
    EXPECT_FALSE(figure->joint->Enabled()) << "loose";
    EXPECT_EQ(figure->aos->CurObjIndex(), HamburgerMofli::POSE_FOUND);
    EXPECT_TRUE(AudioManager::Instance()->IsPlayingSE(run.main->acpl->handle)) << "it speaks";

    run.app.RunFrames(60);
    figure->OnTouchBegan(*std::make_unique<engine::PointerEventData>());
    // Had the second tap restarted the wait, the elapsed time would be close to 0 here instead of
    // about 1 second.
    EXPECT_GT(run.main->elapsedTime, 0.9f) << "a second tap does not prolong the wait";
    // Sixty and 59 frames make 119, just under 2 seconds at 60 frames a second; two more make 121,
    // just over. The wait is thus pinned to within a frame or so.
    run.app.RunFrames(59);
    EXPECT_TRUE(run.main->isFinish);
    run.app.RunFrames(2);
    EXPECT_FALSE(run.main->isFinish) << "rebuilt just after 2 s";
    EXPECT_EQ(run.main->elapsedTime, 0.0f);
    for (const auto& layer : run.main->layers)
    {
        SCOPED_TRACE(layer->GetGameObject().Name());
        EXPECT_LT(glm::distance(layer->GetTransform().Position(), layer->defPos), 0.05f);
        EXPECT_EQ(layer->GetTransform().LocalScale(), glm::vec3(1.1f));
        EXPECT_LT(glm::length(layer->body->Velocity()), 0.5f);
    }
    // The check covers hidden figures too: whichever is drawn next must be jointed and in its
    // hidden pose.
    for (const auto& mofli : run.main->moflis)
    {
        EXPECT_TRUE(mofli->joint->Enabled());
        EXPECT_EQ(mofli->aos->CurObjIndex(), HamburgerMofli::POSE_HIDDEN);
    }
    EXPECT_NE(run.Shown(), nullptr);
    for (const auto& record : log.records)
        if (record.level == engine::LogLevel::Error)
            ADD_FAILURE() << record.message;
}

TEST(HamburgerMain, EveryFigureIsDrawnInTurnAndOneMayComeTwiceInARow)
{
    HamburgerRun run;
    // Seeded after the scene has loaded, so the 30 draws are the same on each run, however many
    // numbers loading used up.
    engine::Random::Seed(5);
    std::set<std::string> seen;
    bool repeated = false;
    const HamburgerMofli* last = run.Shown();
    for (int i = 0; i < 30; ++i)
    {
        run.main->Setup();
        const HamburgerMofli* shown = run.Shown();
        ASSERT_NE(shown, nullptr);
        seen.insert(shown->GetGameObject().Name());
        repeated |= shown == last;
        last = shown;
    }
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_TRUE(repeated) << "the draw does not exclude the current figure";
}

TEST(HamburgerScene, AFingerOnThePeekingMascotFindsIt)
{
    HamburgerRun run;
    HamburgerMofli* figure = run.Shown();
    ASSERT_NE(figure, nullptr);
    // The figures peek out beyond the layers' edges, so a touch on the body's outer part reaches them.
    const glm::vec3 centre = figure->GetTransform().Position();
    // The finger goes to the side the figure leans out on: a centre at x = -2 is touched at -2.7,
    // one at x = 2 at 2.7, and one within 0.5 of the middle is touched 0.6 above.
    const glm::vec3 outward = centre.x < -0.5f
                                  ? glm::vec3(-0.7f, 0.0f, 0.0f)
                                  : (centre.x > 0.5f ? glm::vec3(0.7f, 0.0f, 0.0f) : glm::vec3(0.0f, 0.6f, 0.0f));
    run.Tap(centre + outward);
    EXPECT_TRUE(run.main->isFinish);
}
