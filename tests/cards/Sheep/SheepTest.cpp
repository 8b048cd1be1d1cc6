/*
 * Plays the normal sheep scene to check shearing, regrowth, the clipping sounds and the head's
 * reactions. Tufts are cut either by dragging the clippers with ShearAll or by calling Cut
 * directly, which changes the state and the sound at once without a frame. Cutting the last tuft
 * moves the sheep to COMPLETE; a sneeze follows, then the regrowth brings back CUTTING. ClipTrail
 * samples the clipping channel after each frame to time the change from the loop to the finishing
 * sound. Delays are counted in frames at 60 a second, with a small allowance.
 */
#include "core/localize/LocalizeSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "tests/cards/Sheep/SheepRun.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace
{

using State = SheepMain::SheepState;

// Which clip the clipping channel holds, each time it changes, while frames run.
struct ClipTrail
{
    // Runs parallel to frames: entry i of one belongs to entry i of the other. Holding the shared
    // pointers lets clips be compared by identity.
    std::vector<std::shared_ptr<engine::AudioClip>> clips;
    std::vector<int> frames; // the frame of each change, counted from the trail's start
    int frame = 0;

    // Silence is skipped rather than recorded, so the same clip heard again after a pause adds no
    // new entry. The frame counter goes up on every call, whether or not something was recorded.
    void Sample(const SheepRun& run)
    {
        const engine::AudioSource* source = run.CutChannel();
        // A channel that does not exist yet, or is idle with its old clip still set, counts as
        // having no clip.
        const std::shared_ptr<engine::AudioClip> clip =
            source && source->IsPlaying() ? source->clip : std::shared_ptr<engine::AudioClip>();
        if (clip && (clips.empty() || clips.back() != clip))
        {
            clips.push_back(clip);
            frames.push_back(frame);
        }
        ++frame;
    }
    // The frame runs before the sample, so index 0 describes the channel one frame after Run was
    // first called.
    void Run(SheepRun& run, int count)
    {
        for (int i = 0; i < count; ++i)
        {
            run.app.Frame();
            Sample(run);
        }
    }
    // Gives up after 60 frames, so a sound that never comes shows up as a short list. Callers
    // check the size before they index it.
    void RunUntilChanges(SheepRun& run, std::size_t count)
    {
        for (int i = 0; i < 60 && clips.size() < count; ++i)
            Run(run, 1);
    }
};

// The loop is checked once a frame: the finishing sound starts in the first frame after cutSE_dur.
void ExpectFinishingAfterTheLoop(float seconds, const SheepMain& main)
{
    // The lower bound is strict, and the upper one leaves 2.5 frames, about 0.042 s. For a
    // cutSE_dur of 0.2 the finishing sound may start after 0.2 s and up to about 0.242 s.
    EXPECT_GT(seconds, main.cutSE_dur);
    EXPECT_LE(seconds, main.cutSE_dur + 2.5f / 60.0f);
}

bool IsAway(const SheepMain& main)
{
    // Depth is left out of the comparison, and the small tolerance absorbs rounding in the body's
    // position.
    return glm::distance(glm::vec2(main.cutterBody->GetTransform().Position()), SheepMain::CUTTER_AWAY) < 1e-3f;
}

} // namespace

TEST(SheepMain, ShearingTheLastTuftSneezesAndTheWoolGrowsBackThreeSecondsLater)
{
    SheepRun run;
    ASSERT_EQ(run.main->woolList.size(), 13u);
    EXPECT_EQ(run.main->state, State::CUTTING);
    EXPECT_EQ(run.main->existWoolList.size(), run.main->woolList.size());

    run.ShearAll();
    ASSERT_EQ(run.main->state, State::COMPLETE) << run.main->existWoolList.size() << " tufts left";
    for (SheepWool* tuft : run.Tufts())
    {
        EXPECT_FALSE(tuft->isExist);
        EXPECT_FALSE(tuft->GetGameObject().ActiveSelf());
    }
    EXPECT_FALSE(run.main->touchArea->Enabled());
    run.app.Frame();
    EXPECT_TRUE(IsAway(*run.main));

    // 0.5 s after the last cut the bare sheep sneezes.
    run.app.RunFrames(20);
    EXPECT_NE(run.HeadSequence(), "sneeze");
    run.app.RunFrames(15);
    EXPECT_EQ(run.HeadSequence(), "sneeze");

    // 3 s after it the wool is back and the clippers may be used again.
    std::size_t sounding = 0; // one-shot voices just before the regrowth's frame
    SheepWool& first = *run.Tufts().front();
    // Watches one tuft as the sign of regrowth and stops in the very frame it appears, with 240
    // frames (4 s) as the limit. The voice count is read before each frame, so it ends up as the
    // count from just before the regrowth.
    for (int i = 0; i < 240 && !first.GetGameObject().ActiveSelf(); ++i)
    {
        sounding = SheepRun::OneShots();
        run.app.Frame();
    }
    // ShearAll leaves -1 here if it never saw the shearing finish, and the time computed below
    // would then mean nothing.
    ASSERT_GE(run.completedFrame, 0);
    const float after = static_cast<float>(engine::Time::frameCount() - run.completedFrame) / 60.0f;
    EXPECT_NEAR(after, SheepMain::SNEEZE_DELAY + SheepMain::RESET_DELAY, 2.5f / 60.0f);
    EXPECT_EQ(run.main->state, State::CUTTING);
    EXPECT_EQ(SheepRun::OneShots(), sounding + 1) << "the regrowth sound";
    EXPECT_EQ(run.HeadSequence(), "normal");
    EXPECT_TRUE(run.main->touchArea->Enabled());
    EXPECT_EQ(run.main->existWoolList.size(), run.main->woolList.size());
    EXPECT_TRUE(IsAway(*run.main)) << "the clippers wait out of sight until the child drags them back";
    for (SheepWool* tuft : run.Tufts())
    {
        EXPECT_TRUE(tuft->isExist);
        EXPECT_TRUE(tuft->GetGameObject().ActiveSelf());
        // The tufts are active again but still tiny in this frame. A second later they must have
        // reached full size, which the loop below checks.
        EXPECT_LT(tuft->GetTransform().LocalScale().x, 0.2f) << "growing back from nothing";
    }
    run.app.RunFrames(60);
    for (SheepWool* tuft : run.Tufts())
        EXPECT_NEAR(tuft->GetTransform().LocalScale().x, 1.0f, 1e-3f);

    // A second shearing works just like the first.
    run.ShearAll();
    EXPECT_EQ(run.main->state, State::COMPLETE);
    run.ExpectNoComplaints();
}

TEST(SheepMain, ABurstOfCutsGivesOneLoopAndOneFinishingSoundAfterTwoTenthsOfASecond)
{
    SheepRun run;
    const std::vector<SheepWool*> tufts = run.Tufts();
    ClipTrail trail;
    // The cuts fall on frames 0, 2, 4, 6 and 8. The time is measured from the first, so a later
    // cut must not restart the loop's clock: counting from frame 8 would bring the finishing sound
    // far too late.
    for (std::size_t i = 0; i < 5; ++i)
    {
        tufts[i]->Cut();
        trail.Run(run, 2); // five cuts within 0.17 s
    }
    trail.RunUntilChanges(run, 2);
    ASSERT_EQ(trail.clips.size(), 2u);
    EXPECT_EQ(trail.clips[0], run.main->cutSE);
    EXPECT_EQ(trail.clips[1], run.main->cutSE_fin);
    EXPECT_EQ(trail.frames[0], 0);
    // Sample 0 was taken one frame after the first cut, hence the added 1. A change seen at index
    // 12 is 13 frames, or 0.217 s, after that cut.
    ExpectFinishingAfterTheLoop(static_cast<float>(trail.frames[1] + 1) / 60.0f, *run.main); // first cut a frame before
    EXPECT_EQ(run.main->state, State::CUTTING);

    // A cut while the finishing sound plays starts the loop again; so does one after it ended.
    EXPECT_LT(run.main->elapsedTime, 0.0f);
    tufts[5]->Cut();
    // No frame has run since the cut, so the channel must switch back to the loop inside Cut
    // itself.
    EXPECT_EQ(run.CutChannel()->clip, run.main->cutSE);
    EXPECT_EQ(run.main->elapsedTime, 0.0f);
    // A second of frames lets the loop and its finishing sound run out, so the next cut starts
    // from a silent channel.
    run.app.RunFrames(60);
    EXPECT_FALSE(run.CutChannel()->IsPlaying());
    tufts[6]->Cut();
    run.app.Frame();
    EXPECT_EQ(run.CutChannel()->clip, run.main->cutSE);
    EXPECT_TRUE(run.CutChannel()->IsPlaying());
    run.ExpectNoComplaints();
}

TEST(SheepMain, CuttingTheLastTuftEndsTheShearingWhileTheLoopStillPlays)
{
    SheepRun run;
    ClipTrail trail;
    for (SheepWool* tuft : run.Tufts())
        tuft->Cut();
    EXPECT_EQ(run.main->state, State::COMPLETE);
    EXPECT_TRUE(run.main->existWoolList.empty());
    // Sampled before any frame runs, so index 0 is the moment of the cuts and the time below needs
    // no extra frame added.
    trail.Sample(run);
    trail.RunUntilChanges(run, 2);
    ASSERT_EQ(trail.clips.size(), 2u);
    EXPECT_EQ(trail.clips[0], run.main->cutSE);
    EXPECT_EQ(trail.clips[1], run.main->cutSE_fin);
    ExpectFinishingAfterTheLoop(static_cast<float>(trail.frames[1]) / 60.0f, *run.main);
}

TEST(SheepWool, ATuftIsCutOnceAndOnlyByTheClippersWhileShearing)
{
    SheepRun run;
    const std::vector<SheepWool*> tufts = run.Tufts();
    engine::Collider2D* cutter = nullptr;
    // The clippers' collider is found by its object's name, the same name a tuft checks for on
    // contact.
    for (engine::Collider2D* collider :
         run.main->cutterBody->GetGameObject().GetComponentsInChildren<engine::Collider2D>())
        if (collider->GetGameObject().Name() == SheepWool::CUTTER_NAME)
            cutter = collider;
    ASSERT_NE(cutter, nullptr);
    engine::Collider2D* other = run.main->head->GetComponent<engine::Collider2D>();
    ASSERT_NE(other, nullptr);

    tufts[0]->OnTriggerEnter2D(*other);
    EXPECT_TRUE(tufts[0]->isExist) << "only an object named \"cutter\" cuts";
    tufts[0]->OnTriggerEnter2D(*cutter);
    // A second contact and a direct Cut on a tuft already cut must change nothing; removing it
    // twice would make the list one shorter than expected.
    tufts[0]->OnTriggerEnter2D(*cutter);
    tufts[0]->Cut();
    EXPECT_FALSE(tufts[0]->isExist);
    EXPECT_EQ(run.main->existWoolList.size(), tufts.size() - 1);

    // The last tuft is spared so that the shearing does not finish. The first one, cut above,
    // takes another Cut here without effect.
    for (SheepWool* tuft : tufts)
        if (tuft != tufts.back())
            tuft->Cut();
    tufts.back()->GetGameObject().SetActive(true); // stray contacts after the shearing cut nothing
    // The state is written by hand, because reaching COMPLETE by cutting would leave no uncut tuft
    // to test. The contact below can then be refused for the state alone.
    run.main->state = State::COMPLETE;
    tufts.back()->OnTriggerEnter2D(*cutter);
    EXPECT_TRUE(tufts.back()->isExist);
    EXPECT_EQ(run.main->existWoolList.size(), 1u);
}

TEST(SheepHead, TappingTheHeadMakesItCryOnlyWhileItIsBeingShorn)
{
    SheepRun run;
    const glm::vec3 face = run.head->GetTransform().Position();
    run.Tap(face);
    EXPECT_EQ(run.HeadSequence(), "cry");
    ASSERT_TRUE(run.head->handle.has_value());
    EXPECT_TRUE(AudioManager::Instance()->IsPlayingSE(run.head->handle));
    run.app.RunFrames(90);
    EXPECT_EQ(run.HeadSequence(), "normal") << "the cry ends in the normal face";

    for (SheepWool* tuft : run.Tufts())
        tuft->Cut();
    ASSERT_EQ(run.main->state, State::COMPLETE);
    // Two seconds lie after the sneeze and before the regrowth, so the head is tapped while the
    // sheep is still bare.
    run.app.RunFrames(120);
    // Sounds left from earlier are stopped, so a playing handle after the tap could only come from
    // a new cry.
    AudioManager::Instance()->StopAllSE();
    run.app.Frame();
    const std::string before = run.HeadSequence();
    run.Tap(face);
    EXPECT_EQ(run.HeadSequence(), before);
    EXPECT_FALSE(AudioManager::Instance()->IsPlayingSE(run.head->handle)) << "no cry after the last cut";
    run.ExpectNoComplaints();
}

TEST(SheepHead, TheSneezeSpeaksTheLanguageReadWhenTheCardStarted)
{
    SheepRun run;
    EXPECT_EQ(run.head->language, LocalizeSystem::CurrentLanguage());
    struct Case
    {
        LocalizeSystem::Language language;
        // A pointer to member names the clip field itself, so one loop can compare curClip with a
        // different field for each language.
        std::shared_ptr<engine::AudioClip> SheepHead::*clip;
    };
    for (const Case& c : {Case{LocalizeSystem::Language::Japanese, &SheepHead::sneezeJP},
                          Case{LocalizeSystem::Language::English, &SheepHead::sneezeEN},
                          Case{LocalizeSystem::Language::Chinese, &SheepHead::sneezeCN},
                          Case{LocalizeSystem::Language::Unknown, &SheepHead::sneezeEN}})
    {
        SCOPED_TRACE(static_cast<int>(c.language));
        run.head->language = c.language;
        run.head->Sneeze();
        // Checked first, because two null clips would compare equal and hide a clip that failed to
        // load.
        ASSERT_NE(run.head->*c.clip, nullptr);
        EXPECT_EQ(run.head->curClip, run.head->*c.clip);
        EXPECT_EQ(run.HeadSequence(), "sneeze");
    }
}

TEST(SheepHead, ALanguageChangedDuringTheVisitDoesNotChangeTheSneeze)
{
    SheepRun later;
    const LocalizeSystem::Language started = later.head->language;
    // Picks a language that differs from the one at the start whatever that was: Chinese becomes
    // English, and the rest become Chinese.
    LocalizeSystem::ChangeCurrentLanguage(started == LocalizeSystem::Language::Chinese
                                              ? LocalizeSystem::Language::English
                                              : LocalizeSystem::Language::Chinese);
    for (SheepWool* tuft : later.Tufts())
        tuft->Cut();
    // The sneeze comes half a second after the last cut, which is 30 frames, so 40 are enough to
    // reach it.
    later.app.RunFrames(40);
    EXPECT_EQ(later.head->language, started);
    EXPECT_EQ(later.head->curClip, started == LocalizeSystem::Language::Chinese    ? later.head->sneezeCN
                                   : started == LocalizeSystem::Language::Japanese ? later.head->sneezeJP
                                                                                   : later.head->sneezeEN);
}
