/*
 * Plays the Fish scene through simulated touches and direct calls, then reads back poses,
 * positions and velocities. Each test builds its own FishRun, which loads the scene and finds its
 * FishMain before the test body starts. Chance is controlled through the global random source: a
 * seed where a distribution is measured, scripted draws where one particular result is needed.
 * Either has to be in place before the pull that uses it.
 */
#include "cards/Fish/FishMain.h"
#include "cards/Fish/FishMofli.h"
#include "cards/Fish/FishParts.h"
#include "cards/Fish/FishSet.h"
#include "core/audio/AudioClipPlayerLang.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "tests/cards/CardSceneRun.h"
#include "touch/sequence/ActiveObjectSelector.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

namespace
{

// The constructor uses EXPECT because gtest's ASSERT macros return from the function and can't be
// used there. A failed load therefore still reaches the test body, with `main` possibly null.
struct FishRun : CardSceneRun
{
    FishMain* main = nullptr;

    FishRun()
    {
        EXPECT_TRUE(loader.LoadScene("Fish"));
        EXPECT_TRUE(RunUntilPlaying());
        app.RunFrames(30);
        main = engine::FindObjectOfType<FishMain>();
    }
    // The random source is global, so a scripted one would otherwise outlive this scene and feed
    // the next test.
    ~FishRun() { engine::Random::Replace(nullptr); }
    // The next random draws, each in [0, 1].
    static void Draws(std::vector<double> draws)
    {
        engine::Random::Replace(std::make_unique<engine::ScriptedRandom>(std::move(draws)));
    }
    int FishPose() const { return main->fishSet->bodyAOS->CurObjIndex(); }
    int MofliPose() const { return main->mofli->aos->CurObjIndex(); }
    glm::vec3 Mascot() const { return main->mofli->GetTransform().Position(); }
    glm::vec3 Face() const { return engine::FindGameObject("Fish/Face")->GetTransform().Position(); }
};

} // namespace

TEST(FishMain, OnePullInTenEndsTheCatchAndTheEndsComeThreeToFourToThree)
{
    FishRun run;
    ASSERT_NE(run.main, nullptr);
    engine::Random::Seed(21);
    // Results run from 1 to 4 and index the array directly, so slot 0 stays empty. The range
    // asserts in the loop stop the test before a bad result could write outside it.
    std::array<int, 5> counts{};
    constexpr int PULLS = 4000;
    for (int i = 0; i < PULLS; ++i)
    {
        const int result = run.main->CheckResult();
        ASSERT_GE(result, 1);
        ASSERT_LE(result, 4);
        ++counts[static_cast<std::size_t>(result)];
        if (result != FishMain::RESULT_PULLED)
            run.main->Setup();
    }
    // With 4000 pulls about 400 ends are expected, and the tolerance of 0.02 accepts 320 to 480.
    // The shares below are taken of the ends, not of the pulls.
    const int ends = PULLS - counts[1];
    EXPECT_NEAR(ends / static_cast<double>(PULLS), 0.1, 0.02);
    EXPECT_NEAR(counts[2] / static_cast<double>(ends), 0.3, 0.06);
    EXPECT_NEAR(counts[3] / static_cast<double>(ends), 0.4, 0.06);
    EXPECT_NEAR(counts[4] / static_cast<double>(ends), 0.3, 0.06);
}

TEST(FishMofli, APullTapShowsItsPoseAndAfterAnEndTapsDoNothingForThreeSeconds)
{
    FishRun run;
    engine::CaptureLog log;
    FishRun::Draws({0.5});
    run.Touch(1, engine::TouchAction::Down, run.Mascot());
    EXPECT_EQ(run.MofliPose(), FishMain::RESULT_PULLED);
    EXPECT_EQ(run.FishPose(), FishSet::POSE_PULLED);
    run.Touch(1, engine::TouchAction::Up, run.Mascot());
    EXPECT_EQ(run.MofliPose(), 0);
    EXPECT_EQ(run.FishPose(), FishSet::POSE_REST);

    FishRun::Draws({0.95, 0.1}); // the catch ends: the fish gets away
    run.Touch(1, engine::TouchAction::Down, run.Mascot());
    EXPECT_FALSE(run.main->isPlaying());
    EXPECT_EQ(run.MofliPose(), FishMain::RESULT_GOT_AWAY);
    run.Touch(1, engine::TouchAction::Up, run.Mascot());
    EXPECT_EQ(run.MofliPose(), FishMain::RESULT_GOT_AWAY) << "ignored until the restart";
    run.Tap(run.Mascot());
    run.Tap(run.Face());
    EXPECT_EQ(run.MofliPose(), FishMain::RESULT_GOT_AWAY);
    EXPECT_EQ(run.FishPose(), FishSet::POSE_REST);
    // 180 frames are the three seconds at 60 frames a second.
    run.app.RunFrames(180);
    EXPECT_TRUE(run.main->isPlaying());
    EXPECT_EQ(run.MofliPose(), 0);

    run.Touch(2, engine::TouchAction::Down, run.Face());
    EXPECT_EQ(run.FishPose(), FishSet::POSE_FACE);
    EXPECT_TRUE(AudioManager::Instance()->IsPlayingSE(run.main->fishSet->fishVoicePlayer->handle));
    run.Touch(2, engine::TouchAction::Up, run.Face());
    EXPECT_EQ(run.FishPose(), FishSet::POSE_REST);
    // The capture began after the scene had loaded, so this covers errors logged during the
    // touches and the restart.
    for (const auto& record : log.records)
        if (record.level == engine::LogLevel::Error)
            ADD_FAILURE() << record.message;
}

TEST(FishSet, ABurstSendsThePiecesOutwardsAndTheRestartPutsThemBack)
{
    FishRun run;
    FishSet& fish = *run.main->fishSet;
    // Without this check, an empty list would let the loops below pass without testing a piece.
    ASSERT_GE(fish.parts.size(), 4u);
    engine::Random::Seed(4);
    fish.ShowResult(FishMain::RESULT_BURST);
    EXPECT_FALSE(fish.eyeGroup->ActiveSelf());
    run.app.RunFrames(3);
    for (const auto& part : fish.parts)
    {
        SCOPED_TRACE(part->GetGameObject().Name());
        // The local position is measured from the parent's origin, so its direction is the way
        // outwards for this piece.
        const glm::vec2 out = glm::normalize(glm::vec2(part->GetTransform().LocalPosition()));
        const glm::vec2 velocity = part->body->Velocity();
        ASSERT_GT(glm::length(velocity), 1.0f);
        // Rounding can lift the dot product of two unit vectors just above 1, where acos gives
        // NaN; the clamp prevents that. The speed check above keeps a zero velocity out of
        // normalize.
        const float degrees = glm::degrees(std::acos(glm::clamp(glm::dot(out, glm::normalize(velocity)), -1.0f, 1.0f)));
        EXPECT_LE(degrees, FishParts::SPREAD_DEGREES + 0.5f) << "pushed away from the fish's centre";
    }
    run.main->Setup();
    for (const auto& part : fish.parts)
    {
        EXPECT_LT(glm::distance(part->body->Position(), part->defPos), 1e-4f);
        EXPECT_EQ(part->body->Velocity(), glm::vec2(0.0f));
    }
    EXPECT_TRUE(fish.eyeGroup->ActiveSelf());

    fish.ShowResult(FishMain::RESULT_VANISHED);
    for (const auto& part : fish.parts)
        EXPECT_EQ(part->body->Position(), FishParts::HIDDEN_POSITION);
    EXPECT_EQ(run.FishPose(), FishSet::POSE_VANISHED);
}
