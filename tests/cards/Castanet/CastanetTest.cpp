/*
 * Loads the Castanet scene, feeds it accelerations and touches frame by frame, and checks when the
 * castanets clap, jitter and come to rest. A CastanetRun settles the scene under TILT_A and stores
 * where each castanet stands, and later checks measure the jitter and the return against those
 * stored positions. Tilt moves the scene on by one frame with a new acceleration, while ShakeFor
 * runs on for a stretch of time and counts the claps that start. Clack sounds are compared with a
 * count taken earlier in the same test, so the order of taking the count and running the frames
 * matters.
 */
#include "cards/Castanet/CastanetAccelerometer.h"
#include "cards/Castanet/CastanetBody.h"
#include "core/localize/LocalizeSystem.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"
#include "tests/cards/CardChecks.h"
#include "tests/cards/CardSceneRun.h"
#include "tests/cards/CardToolBar.h"
#include "touch/sequence/SequencialObjectController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{

// The dot product with TILT_B is -0.81 + 0.09 = -0.72. Going from one to the other in a single
// frame therefore gives the negative DotProduct that the tests expect of a shake.
const glm::vec3 TILT_A{0.9f, 0.0f, -0.3f};
const glm::vec3 TILT_B{-0.9f, 0.0f, -0.3f}; // more than a right angle from TILT_A

struct CastanetRun : CardSceneRun
{
    CastanetAccelerometer* accelerometer = nullptr;
    std::vector<CastanetBody*> castanets;
    // Local positions in the same order as castanets, so index i means the same castanet in both
    // lists.
    std::vector<glm::vec3> rest;

    CastanetRun()
    {
        // Injected before the scene loads, so its frames up to the end of the constructor read
        // TILT_A and a test's first Tilt(TILT_B) is a reversal.
        engine::Input::InjectAcceleration(TILT_A);
        EXPECT_TRUE(loader.LoadScene("Castanet"));
        EXPECT_TRUE(RunUntilPlaying());
        app.RunFrames(30);
        engine::Log::SetEnabled(true);
        accelerometer = engine::FindObjectOfType<CastanetAccelerometer>();
        for (const auto& object : accelerometer->Castanets)
        {
            castanets.push_back(object->GetComponent<CastanetBody>());
            rest.push_back(object->GetTransform().LocalPosition());
        }
    }
    void Tilt(glm::vec3 acceleration)
    {
        engine::Input::InjectAcceleration(acceleration);
        app.Frame();
    }
    static const SequencialObjectController& Player(const CastanetBody* castanet)
    {
        return *castanet->GetComponent<SequencialObjectController>();
    }
    // Finds the player's current sequence by name and gives its place in the list, or -1 if no
    // name matches. The tests tell the kinds of clap apart by this index: 0 and 1 for a shake, 2
    // and 3 for a finger lifted, 4 and 5 for a touch.
    static int SequenceIndex(const CastanetBody* castanet)
    {
        const auto& player = Player(castanet);
        for (std::size_t i = 0; i < player.seqObjList.size(); ++i)
            if (player.seqObjList[i].name == player.seqObjName)
                return static_cast<int>(i);
        return -1;
    }
    bool AnyPlaying() const
    {
        return std::any_of(castanets.begin(), castanets.end(), [](auto* c) { return Player(c).isPlaying; });
    }
    // The comparison is exact, so a castanet left even a rounding error away from its stored
    // position is not at rest.
    bool AtRest() const
    {
        for (std::size_t i = 0; i < castanets.size(); ++i)
            if (castanets[i]->GetTransform().LocalPosition() != rest[i])
                return false;
        return true;
    }
    // Frames until `seconds` have passed, checking the jitter on each; returns how many clap sequences started.
    int ShakeFor(float seconds, int& clacksBefore)
    {
        // An output, overwritten on each call with the count from before the first frame, so a
        // caller can subtract it from a later count.
        clacksBefore = CardSceneRun::PlayedCount("clack_");
        int starts = 0;
        // The huge value stands for "not playing". A sequence already running in the first frame
        // has a smaller clock and so counts as a start.
        std::vector<float> times(castanets.size(), 1e9f);
        const float end = static_cast<float>(engine::Time::time()) + seconds;
        while (static_cast<float>(engine::Time::time()) < end)
        {
            app.Frame();
            for (std::size_t i = 0; i < castanets.size(); ++i)
            {
                const glm::vec3 p = castanets[i]->GetTransform().LocalPosition();
                // The jitter may reach 0.1 to either side in x and y, with a little slack for
                // rounding, and must leave z untouched.
                EXPECT_LE(std::abs(p.x - rest[i].x), 0.1f + 1e-5f);
                EXPECT_LE(std::abs(p.y - rest[i].y), 0.1f + 1e-5f);
                EXPECT_EQ(p.z, rest[i].z);
                const auto& player = Player(castanets[i]);
                // A sequence played anew starts its clock again.
                if (player.isPlaying && player.totalTime < times[i])
                    ++starts;
                // A clock going from 0.30 to 0.32 is the same clap, while 0.30 to 0.02 is a new
                // one. A stopped player goes back to the huge value, so its next clap counts
                // whatever its clock shows.
                times[i] = player.isPlaying ? player.totalTime : 1e9f;
            }
        }
        return starts;
    }
};

} // namespace

TEST(CastanetAccelerometer, HoldingStillOrTiltingSlowlyStartsNothing)
{
    CastanetRun run;
    ASSERT_EQ(run.castanets.size(), 2u);
    const int clacks = CardSceneRun::PlayedCount("clack_");
    for (int frame = 0; frame < 60; ++frame)
        run.Tilt(TILT_A);
    for (int frame = 0; frame <= 90; ++frame)
    {
        // Neighbouring tilts are 2 degrees apart, so their dot product stays near cos 2° + 0.04,
        // about 1.04. The first and last tilts would give -0.96 if compared directly, so the test
        // also shows that a slow half turn does not add up to a shake.
        const float angle = glm::radians(2.0f * static_cast<float>(frame)); // a half turn in 1.5 s
        run.Tilt(glm::vec3(std::cos(angle), std::sin(angle), -0.2f));
        EXPECT_GT(run.accelerometer->DotProduct, 0.0f);
    }
    EXPECT_FALSE(run.AnyPlaying());
    EXPECT_TRUE(run.AtRest());
    EXPECT_EQ(CardSceneRun::PlayedCount("clack_"), clacks);
}

TEST(CastanetAccelerometer, TheFirstFrameNeverCountsAsAShake)
{
    CastanetRun run;
    CastanetAccelerometer& watcher = Unwoken<CastanetAccelerometer>("Watcher");
    watcher.Castanets = run.accelerometer->Castanets;
    // With the scene's own accelerometer switched off, a clap can only come from the watcher.
    run.accelerometer->SetEnabled(false);
    Wake(watcher);
    // The watcher has no earlier acceleration yet, so its product is zero rather than negative.
    // The next tilt is the first with something to be compared with.
    run.Tilt(TILT_B);
    EXPECT_EQ(watcher.preAcceleration, glm::vec3(0.0f));
    EXPECT_EQ(watcher.DotProduct, 0.0f);
    EXPECT_FALSE(run.AnyPlaying());
    run.Tilt(TILT_A);
    EXPECT_LT(watcher.DotProduct, 0.0f);
    EXPECT_TRUE(run.AnyPlaying());
}

TEST(CastanetAccelerometer, OneReversalClapsAndJittersEveryCastanetForItsTimeAndPutsItBack)
{
    CastanetRun run;
    run.Tilt(TILT_B);
    EXPECT_LT(run.accelerometer->DotProduct, 0.0f);
    EXPECT_TRUE(std::all_of(run.castanets.begin(), run.castanets.end(),
                            [](auto* c) { return CastanetRun::Player(c).isPlaying; }));
    int clacks = 0;
    const int starts = run.ShakeFor(3.7f, clacks); // the two of the reversal frame included
    EXPECT_GT(starts, 10);
    // ShakeFor takes its count after the reversal frame, whose two clacks are therefore added
    // back. With 14 starts, 12 clacks come after the count and 12 + 2 = 14.
    EXPECT_EQ(CardSceneRun::PlayedCount("clack_") - clacks + 2, starts) << "a clack with each clap";
    for (const CastanetBody* castanet : run.castanets)
    {
        EXPECT_LT(CastanetRun::SequenceIndex(castanet), 2) << "only the shaken claps";
        EXPECT_EQ(castanet->runningShakes(), 1);
    }
    // The shake still runs after 3.7 s and must be over 12 frames, or 0.2 s, later.
    run.app.RunFrames(12);
    EXPECT_TRUE(run.AtRest());
    const int after = CardSceneRun::PlayedCount("clack_");
    run.app.RunFrames(60);
    EXPECT_EQ(CardSceneRun::PlayedCount("clack_"), after) << "the clapping has ended";
    EXPECT_FALSE(run.AnyPlaying());
}

TEST(CastanetAccelerometer, ASecondReversalTwoSecondsInLastsItsOwnTimeAndTheCastanetsEndWhereTheyStood)
{
    CastanetRun run;
    run.Tilt(TILT_B);
    int clacks = 0;
    run.ShakeFor(2.0f, clacks);
    run.Tilt(TILT_A);
    EXPECT_EQ(run.castanets[0]->runningShakes(), 2);
    // A second shake that took the displaced position as its rest would leave the castanet there
    // when it ended.
    EXPECT_EQ(run.castanets[0]->restPosition(), run.rest[0]) << "shared, not taken mid-jitter";
    // This reaches about 4.5 s after the first reversal and 2.5 s after the second. A shake lasts
    // between 3.7 and 3.9 s, so just one is left.
    run.ShakeFor(2.5f, clacks);
    EXPECT_EQ(run.castanets[0]->runningShakes(), 1) << "the first run has ended, the second goes on";
    EXPECT_GT(CardSceneRun::PlayedCount("clack_"), clacks) << "still clapping";
    EXPECT_FALSE(run.AtRest());
    run.ShakeFor(1.2f, clacks);
    run.app.RunFrames(12);
    EXPECT_EQ(run.castanets[0]->runningShakes(), 0);
    EXPECT_TRUE(run.AtRest()) << "exactly where they stood";
}

TEST(CastanetBody, ATouchWhileShakingClapsThatCastanetAndTheAutomaticClapsResumeOnceIdle)
{
    CastanetRun run;
    run.Tilt(TILT_B);
    run.app.RunFrames(20);
    CastanetBody* castanet = run.castanets[1];
    // Read after the 20 frames, because the castanet is jittering and the touch has to land where
    // it is now.
    const glm::vec3 at = castanet->GetTransform().Position();
    run.Touch(3, engine::TouchAction::Down, at);
    const int touched = CastanetRun::SequenceIndex(castanet);
    EXPECT_TRUE(touched == 4 || touched == 5) << touched;
    bool resumed = false;
    for (int frame = 0; frame < 40 && !resumed; ++frame)
    {
        run.app.Frame();
        resumed = CastanetRun::SequenceIndex(castanet) < 2;
    }
    EXPECT_TRUE(resumed) << "automatic claps while the finger still rests on it";
    run.Touch(3, engine::TouchAction::Up, at);
    const int opened = CastanetRun::SequenceIndex(castanet);
    EXPECT_TRUE(opened == 2 || opened == 3) << opened;
}

TEST(CastanetBody, TheClacksFollowTheLanguage)
{
    CastanetRun run;
    struct Case
    {
        LocalizeSystem::Language language;
        std::string part;
    };
    // An unknown language is expected to use the English clacks, and with them the list of three
    // clips instead of two.
    for (const Case& c :
         {Case{LocalizeSystem::Language::Japanese, "clack_jp_"}, Case{LocalizeSystem::Language::English, "clack_en_"},
          Case{LocalizeSystem::Language::Chinese, "clack_cn_"}, Case{LocalizeSystem::Language::Unknown, "clack_en_"}})
    {
        SCOPED_TRACE(c.part);
        LocalizeSystem::ChangeCurrentLanguage(c.language);
        const int before = CardSceneRun::PlayedCount(c.part);
        run.Tap(run.castanets[0]->GetTransform().Position());
        EXPECT_EQ(CardSceneRun::PlayedCount(c.part), before + 1);
        EXPECT_EQ(run.castanets[0]->TapSE.size(), c.part == "clack_en_" ? 3u : 2u);
    }
    // The language is a static setting that outlives the run, so it is put back for the tests that
    // follow.
    LocalizeSystem::ChangeCurrentLanguage(LocalizeSystem::Language::Japanese);
}

TEST(CastanetBody, APlayerWithoutItsSixSequencesIsReportedAtCreation)
{
    CastanetRun run;
    auto& player = Unwoken<SequencialObjectController>("Short");
    player.seqObjList = CastanetRun::Player(run.castanets[0]).seqObjList;
    // Cutting the list to five leaves indexes 0 to 4, so just the last of the six sequences is
    // missing.
    player.seqObjList.resize(5);
    CastanetBody& castanet = player.GetGameObject().AddComponent<CastanetBody>();
    // Capture starts after the scene and the short player are set up, so the one expected error
    // comes from waking the castanet.
    engine::CaptureLog log;
    Wake(castanet);
    EXPECT_EQ(LoggedErrors(log), 1);
    castanet.Tapping(); // sequences 4 and 5: the one missing is not asked for
    castanet.Reset();
}

TEST(Castanet, TheToolBarHidesTheTitleAndDrawsTheCastanetsBlack)
{
    CastanetRun run;
    ExpectNameAndColourButtonsAct(run, {"Castanets/Castanet0", "Castanets/Castanet1"});
}
