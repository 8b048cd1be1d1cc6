/*
 * Loads the Pattern scene, steps it frame by frame and compares the mixer's record of played
 * sounds with the state of PatternMain. A test that needs full control calls StopAnimation, then
 * WaitForStartLine, then brings up figures with Show, since a figure shown during the start line
 * stays silent. Sounds searches the mixer's record by a part of the clip name. That record and the
 * random source are global: tests reset the record before they count prompts, and PatternRun's
 * destructor takes back a scripted random source.
 */
#include "cards/Pattern/PatternBehaviour.h"
#include "cards/Pattern/PatternMain.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/audio/AudioMixer.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"
#include "tests/cards/CardSceneRun.h"
#include "tests/cards/CardToolBar.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{

struct PatternRun : CardSceneRun
{
    // Being a member of the derived struct, it is built after the base's app and before the
    // constructor's body loads the scene, and it is destroyed before app.
    engine::AnimatorSystem animation{app}; // the figures' show; the harness itself runs no animators
    PatternMain* main = nullptr;

    PatternRun()
    {
        EXPECT_TRUE(loader.LoadScene("Pattern"));
        app.Frame();
        ExpectNoErrors(log);
        engine::Log::SetEnabled(true);
        main = PatternMain::Instance();
    }
    ~PatternRun() { engine::Random::Replace(nullptr); }
    // The scene's animation stopped once the fly-in has switched it back on, and every figure hidden: the test
    // shows figures itself.
    void StopAnimation()
    {
        EXPECT_TRUE(RunUntilPlaying());
        engine::FindGameObject("Tracks")->GetComponent<engine::Animator>()->SetEnabled(false);
        for (const char* track : {"Track1", "Track2"})
            for (const char* figure : {"Maru", "Sankaku", "Shikaku"})
                Figure(track, figure).SetActive(false);
    }
    static engine::GameObject& Figure(const std::string& track, const std::string& figure)
    {
        // Hidden figures are not found by name from the scene's root, only below their track.
        return engine::FindGameObject("Tracks")->GetTransform().Find(track + "/" + figure)->GetGameObject();
    }
    void Show(const std::string& track, const std::string& figure)
    {
        // Switching off first makes the activation a fresh one even when the figure is already
        // visible, and the frame lets PatternMain react before the caller checks.
        Figure(track, figure).SetActive(false);
        Figure(track, figure).SetActive(true);
        app.Frame();
    }
    // The wait runs during the start line too: a touch at its end starts it afresh.
    void WaitForStartLine()
    {
        // The 600 frames cap the loop, so a start line that does not end cannot hang the test; an
        // empty handle ends it at once.
        for (int i = 0; i < 600 && main->startHandle && AudioManager::Instance()->IsPlayingSE(main->startHandle); ++i)
            app.Frame();
        main->TouchePatten();
        app.Frame();
    }
    // Counts engine time, not frames, so it can overshoot by up to a frame; the tests leave
    // margins of about a tenth of a second or more around the wait.
    void RunSeconds(float seconds)
    {
        const double end = engine::Time::time() + seconds;
        while (engine::Time::time() < end)
            app.Frame();
    }
    // Copies the matching records, finished sounds included. The match is case-sensitive: clip
    // names use maru where the scene's object is Maru.
    static std::vector<engine::PlayedSound> Sounds(const std::string& part)
    {
        std::vector<engine::PlayedSound> found;
        for (const engine::PlayedSound& sound : engine::AudioMixer::Shared().Played())
            if (sound.clip.find(part) != std::string::npos)
                found.push_back(sound);
        return found;
    }
};

} // namespace

TEST(PatternMain, TheStartLinePlaysOnTheFirstFrame)
{
    PatternRun run;
    ASSERT_NE(run.main, nullptr);
    ASSERT_TRUE(run.main->startHandle);
    EXPECT_TRUE(AudioManager::Instance()->IsPlayingSE(run.main->startHandle));
    EXPECT_EQ(PatternRun::Sounds("start_").size(), 1u);
}

TEST(PatternMain, AFigureShownDuringTheStartLineIsSilentYetResetsTheWait)
{
    PatternRun run;
    run.StopAnimation();
    run.app.RunFrames(30);
    ASSERT_TRUE(AudioManager::Instance()->IsPlayingSE(run.main->startHandle));
    // Thirty frames must bring the wait above 0.4 s, so the fall below 0.02 s after Show can only
    // come from a reset.
    EXPECT_GT(run.main->elapsedTime, 0.4f);
    run.Show("Track1", "Maru");
    EXPECT_LT(run.main->elapsedTime, 0.02f);
    EXPECT_TRUE(PatternRun::Sounds("maru").empty());
    EXPECT_FALSE(run.main->pattern1Handle);

    run.WaitForStartLine();
    run.Show("Track1", "Maru");
    EXPECT_EQ(PatternRun::Sounds("maru").size(), 1u) << "once the start line is over the figure speaks";
}

TEST(PatternMain, ASecondFigureOnATrackCutsTheFirstAndTracksSpeakOverEachOther)
{
    PatternRun run;
    run.StopAnimation();
    run.WaitForStartLine();
    AudioManager* audio = AudioManager::Instance();
    run.Show("Track1", "Maru");
    run.app.RunFrames(6);
    const std::optional<AudioHandle> maru = run.main->pattern1Handle;
    ASSERT_TRUE(audio->IsPlayingSE(maru));
    run.Show("Track2", "Shikaku");
    EXPECT_TRUE(audio->IsPlayingSE(run.main->pattern1Handle)) << "the other track leaves the first voice alone";
    EXPECT_TRUE(audio->IsPlayingSE(run.main->pattern2Handle));
    EXPECT_NE(run.main->pattern1Handle->Id, run.main->pattern2Handle->Id);
    run.app.RunFrames(6);

    run.Show("Track1", "Sankaku");
    run.app.Frame();
    const auto maruSounds = PatternRun::Sounds("maru");
    ASSERT_EQ(maruSounds.size(), 1u);
    // Maru sounded for about fourteen frames: one in each of two Show calls and six in each
    // RunFrames. At sixty frames a second that is some 0.23 s, under the limit of 0.4.
    EXPECT_TRUE(maruSounds[0].finished);
    EXPECT_LT(maruSounds[0].seconds, 0.4) << "cut short, not played out";
    EXPECT_TRUE(audio->IsPlayingSE(run.main->pattern1Handle));
    const auto shikaku = PatternRun::Sounds("shikaku");
    ASSERT_EQ(shikaku.size(), 1u);
    EXPECT_FALSE(shikaku[0].finished) << "the second track goes on speaking";
    EXPECT_EQ(PatternRun::Sounds("sankaku").size(), 1u);
}

TEST(PatternMain, PromptsComeAfterFiveQuietSecondsNeverRepeatAndTheWaitPausesWhileOnePlays)
{
    PatternRun run;
    run.StopAnimation();
    run.WaitForStartLine();
    // Redraws of the last prompt's index are thrown away: 0, then 0 0 1, then 1 1 0 ... with three clips.
    engine::Random::Replace(
        std::make_unique<engine::ScriptedRandom>(std::vector<double>{0.0, 0.0, 0.0, 0.5, 0.5, 0.5, 0.0, 0.9}));
    engine::AudioMixer::Shared().Reset();
    // 4.8 s stays short of the five-second wait; the 0.3 s that follow bring it to about 5.1 s,
    // just past it.
    run.RunSeconds(4.8f);
    EXPECT_TRUE(PatternRun::Sounds("prompt_").empty());
    run.RunSeconds(0.3f);
    ASSERT_EQ(PatternRun::Sounds("prompt_").size(), 1u);
    EXPECT_EQ(run.main->curPromptIndex, 0);
    while (AudioManager::Instance()->IsPlayingSE(run.main->promptHandle))
    {
        // The wait is held at zero while a prompt sounds, so the gaps below are measured from the
        // end of the prompt before.
        EXPECT_EQ(run.main->elapsedTime, 0.0f);
        run.app.Frame();
    }
    run.RunSeconds(20.0f);
    const auto prompts = PatternRun::Sounds("prompt_");
    ASSERT_GE(prompts.size(), 4u);
    // A draw is scaled by the three clips: 0.0 gives 0, 0.5 gives 1 (1.5 cut down) and 0.9 gives 2
    // (2.7 cut down). The four prompts use 1, 3, 3 and 1 of the eight draws; the last, 0.9,
    // differs from prompt 0 and is taken at once.
    const std::vector<std::string> expected{"prompt_0", "prompt_1", "prompt_0", "prompt_2"};
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NE(prompts[i].clip.find(expected[i]), std::string::npos) << i << ": " << prompts[i].clip;
    for (std::size_t i = 1; i < prompts.size(); ++i)
    {
        ASSERT_TRUE(prompts[i - 1].finished);
        const double gap = prompts[i].startedAt - (prompts[i - 1].startedAt + prompts[i - 1].seconds);
        EXPECT_NEAR(gap, PatternMain::PROMPT_SECONDS, 0.05) << "the wait counts from the end of the last prompt";
    }
}

TEST(PatternMain, ATouchOrAFigureRestartsTheWait)
{
    PatternRun run;
    run.StopAnimation();
    run.WaitForStartLine();
    engine::AudioMixer::Shared().Reset();
    // Three rounds of 3.5 s make 10.5 s, about twice the wait, so a touch that did not restart it
    // would let a prompt through.
    for (int i = 0; i < 3; ++i)
    {
        run.RunSeconds(3.5f);
        run.Tap({0.0f, -6.5f, 0.0f});
        EXPECT_LT(run.main->elapsedTime, 0.05f);
        EXPECT_FALSE(run.main->isTouched) << "cleared at the end of the frame";
    }
    run.RunSeconds(3.5f);
    // Without a restart by this figure the next 4.5 s would reach 8 s and bring a prompt. With it,
    // the prompt is due only in the 0.6 s after those, about 5 s from the figure.
    run.Show("Track2", "Maru");
    run.RunSeconds(4.5f);
    EXPECT_TRUE(PatternRun::Sounds("prompt_").empty());
    run.RunSeconds(0.6f);
    EXPECT_EQ(PatternRun::Sounds("prompt_").size(), 1u);
}

TEST(PatternMain, OnePromptClipRepeatsAndNoneGivesNoPrompt)
{
    PatternRun run;
    run.StopAnimation();
    run.WaitForStartLine();
    // With one clip a redraw could never give another index, so the rule against repeats has to
    // give way here.
    run.main->promptClips.resize(1);
    engine::AudioMixer::Shared().Reset();
    run.RunSeconds(18.0f);
    const auto prompts = PatternRun::Sounds("prompt_");
    ASSERT_GE(prompts.size(), 2u);
    for (const auto& prompt : prompts)
        EXPECT_NE(prompt.clip.find("prompt_0"), std::string::npos);

    run.main->promptClips.clear();
    engine::AudioMixer::Shared().Reset();
    engine::CaptureLog log;
    // Twelve seconds hold two full waits, so elapsedTime can end below the limit only by starting
    // over.
    run.RunSeconds(12.0f);
    EXPECT_TRUE(PatternRun::Sounds("prompt_").empty());
    EXPECT_LT(run.main->elapsedTime, PatternMain::PROMPT_SECONDS) << "the wait starts over each time";
    CardSceneRun::ExpectNoErrors(log);
}

TEST(PatternMain, TheScenesAnimationShowsTheFiguresOnBothTracksAndTheySayTheirNames)
{
    PatternRun run;
    ASSERT_TRUE(run.RunUntilPlaying());
    run.WaitForStartLine();
    run.RunSeconds(16.0f);
    for (const char* name : {"maru", "sankaku", "shikaku"})
        EXPECT_GE(PatternRun::Sounds(std::string("") + name).size(), 2u) << name;
    for (const char* track : {"Track1", "Track2"})
        for (const char* figure : {"Maru", "Sankaku", "Shikaku"})
        {
            const auto* behaviour = PatternRun::Figure(track, figure).GetComponent<PatternBehaviour>();
            ASSERT_NE(behaviour, nullptr);
            EXPECT_EQ(behaviour->id, std::string(track) == "Track1" ? 0 : 1);
        }
}

TEST(PatternMain, TheToolBarsNameAndColourButtonsAct)
{
    PatternRun run;
    ASSERT_TRUE(run.RunUntilPlaying());
    ExpectNameAndColourButtonsAct(run, {"Tracks/Track1", "Tracks/Track2"});
}
