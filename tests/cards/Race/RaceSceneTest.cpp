/*
 * Runs the race scene with scripted random draws and real or direct taps, and checks the race from
 * the line-up to the placing. Each test owns a run that scripts the draws, loads the scene and
 * waits for play; the test then steps to the start pistol and reads runner states, speeds and
 * played sounds frame by frame. Runners that arrive wait in GoalTaiki until the mascot is home,
 * and then they pass to Goal. The scripted draws, the played sounds and the error count are shared
 * by the whole process, so the run puts the random source back at its end and tests clear counts
 * where they depend on them.
 */
#include "cards/Race/RaceMain.h"
#include "cards/Race/RaceRunner.h"
#include "core/audio/AudioManager.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/render/SortingGroup.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "tests/cards/CardSceneRun.h"
#include "tests/cards/CardToolBar.h"
#include "tests/cards/HeldDraws.h"
#include "touch/sequence/SequencialObjectController.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{

using State = RaceRunner::State;
using Rank = RaceRunner::Rank;
// The length of one simulated frame, used to turn seconds into frame counts and to work out
// expected tap rates.
constexpr float FRAME = 1.0f / 60.0f;

void Script(std::vector<double> units)
{
    HeldDraws::Script(std::move(units));
}

// The card's scene from the build list; draws of 0.5 keep the rivals in template order, put the mascot in the middle
// lane and trip nobody unless a test scripts other draws.
struct RaceRun : CardSceneRun
{
    RaceMain* main = nullptr;

    // `beforeStart` may change the controller's authored fields before its first frame.
    explicit RaceRun(const std::function<void(RaceMain&)>& beforeStart = {})
    {
        // Scripted before the scene loads, so the lane draws already use it.
        Script({0.5});
        EXPECT_TRUE(loader.LoadScene("Race"));
        main = engine::FindObjectOfType<RaceMain>();
        // Runs between loading and the first frame, so the controller starts with the changed
        // fields. An empty function is skipped.
        if (beforeStart && main)
            beforeStart(*main);
        app.Frame();
        EXPECT_TRUE(RunUntilPlaying());
    }
    // Restores the random source even when a failed ASSERT leaves the test early, so scripted
    // draws do not reach the next test.
    ~RaceRun() { engine::Random::Replace(nullptr); }

    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            app.Frame();
    }
    // Rounds and does not truncate: 2.9 s divided by 1/60 may come out just under 174 in float,
    // and a cut would lose a frame.
    void Seconds(float seconds) { Frames(static_cast<int>(std::lround(seconds / FRAME))); }
    // A snapshot in lane order. Once the lanes are drawn anew it no longer describes the race, so
    // it has to be taken again.
    std::vector<RaceRunner*> Runners() const
    {
        std::vector<RaceRunner*> runners;
        for (const auto& runner : main->runnerList)
            runners.push_back(runner.Get());
        return runners;
    }
    // Must return a reference, so with no mascot on the track there is nothing to hand back and
    // the process stops.
    RaceRunner& Mofli() const
    {
        for (RaceRunner* runner : Runners())
            if (runner->IsMofli())
                return *runner;
        ADD_FAILURE() << "no mascot";
        std::abort();
    }
    std::vector<RaceRunner*> Rivals() const
    {
        std::vector<RaceRunner*> rivals;
        for (RaceRunner* runner : Runners())
            if (!runner->IsMofli())
                rivals.push_back(runner);
        return rivals;
    }
    // Runs to the frame of the start pistol.
    void ToPistol()
    {
        // Gives the start 400 frames, about 6.7 s. The ASSERT below leaves only this helper, so
        // the calling test goes on even if the pistol never came.
        for (int i = 0; i < 400 && Mofli().CurrentState() != State::Run; ++i)
            app.Frame();
        ASSERT_EQ(Mofli().CurrentState(), State::Run);
    }
    // A real tap on the screen's touch area: the finger goes down in one frame and up in the next.
    void TapScreen()
    {
        // A call takes two frames, so taps made back to back are 1/30 s apart.
        engine::Input::InjectTouch(3, engine::TouchAction::Down, Pixel({0.0f, -1.0f, 0.0f}));
        app.Frame();
        engine::Input::InjectTouch(3, engine::TouchAction::Up, Pixel({0.0f, -1.0f, 0.0f}));
        app.Frame();
    }
    // Only Goal counts here: a rival waiting in GoalTaiki has arrived, but the race is still open.
    bool RaceOver() const
    {
        const auto runners = Runners();
        return std::all_of(runners.begin(), runners.end(),
                           [](const RaceRunner* runner) { return runner->CurrentState() == State::Goal; });
    }
    // Taps about eight times a second until every runner has its place.
    void TapHome()
    {
        // One pass is 2 frames of tapping and 6 of waiting, which makes 7.5 taps a second. The
        // limit of 2000 passes ends the loop if somebody never arrives.
        for (int i = 0; i < 2000 && !RaceOver(); ++i)
        {
            TapScreen();
            Frames(6);
        }
        ASSERT_TRUE(RaceOver());
    }
};

} // namespace

TEST(RaceScene, AChildWhoNeverTapsKeepsTheRaceWaitingUntilTheMascotArrives)
{
    // Created before the run so that errors during loading are captured too.
    engine::CaptureLog log;
    engine::Log::ResetErrorCount();
    RaceRun run;
    ASSERT_NE(run.main, nullptr);
    ASSERT_EQ(run.main->startPoints.size(), 3u);
    ASSERT_EQ(run.main->rivalPrefabs.size(), 3u);
    ASSERT_EQ(run.main->rankObjects.size(), 3u);
    EXPECT_NE(run.main->minTouchBpm, run.main->maxTouchBpm);
    const auto runners = run.Runners();
    ASSERT_EQ(runners.size(), 3u);
    for (std::size_t i = 0; i < runners.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(runners[i]->GetTransform().Parent(), run.main->startPoints[i].Get());
        EXPECT_EQ(runners[i]->GetComponent<engine::SortingGroup>()->sortingOrder, static_cast<int>(i));
        EXPECT_EQ(runners[i]->IsMofli(), i == 1) << "a draw of 0.5 is the middle lane";
        EXPECT_EQ(runners[i]->CurrentState(), State::Base);
    }
    ExpectNameAndColourButtonsAct(run, {run.Mofli().GetGameObject().Path()});

    // Drops the sounds played up to now, including those of the button checks, so the counts below
    // start with the race.
    engine::AudioMixer::Shared().ClearPlayed();
    run.ToPistol();
    EXPECT_EQ(CardSceneRun::PlayedCount("whistle"), 1);
    EXPECT_EQ(CardSceneRun::PlayedCount("pistol"), 1);
    const glm::vec3 set = run.Mofli().GetTransform().Position();
    // 174 frames stop just before the 3 s mark, and the next 12 go past it, to 3.1 s.
    run.Seconds(2.9f);
    EXPECT_EQ(CardSceneRun::PlayedCount("wait_"), 0);
    run.Seconds(0.2f);
    EXPECT_EQ(CardSceneRun::PlayedCount("wait_"), 1) << "the prompt, 3 s after the pistol";
    // Up to 20 s for both rivals to arrive. Running out is not a failure by itself; the loop after
    // it checks their states.
    for (int i = 0; i < 1200; ++i)
    {
        const auto rivals = run.Rivals();
        if (std::all_of(rivals.begin(), rivals.end(),
                        [](const RaceRunner* r) { return r->CurrentState() == State::GoalTaiki; }))
            break;
        run.app.Frame();
    }
    for (const RaceRunner* rival : run.Rivals())
        EXPECT_EQ(rival->CurrentState(), State::GoalTaiki);
    run.Seconds(3.0f);
    EXPECT_EQ(CardSceneRun::PlayedCount("wait_"), 1) << "one prompt only";
    EXPECT_EQ(CardSceneRun::PlayedCount("finish_shot"), 0) << "the race waits for the mascot";
    // Compared exactly with the position at the pistol, so even a slight drift would fail.
    EXPECT_EQ(run.Mofli().GetTransform().Position(), set) << "no tap, no stride";
    EXPECT_EQ(run.Mofli().seqObjController->seqObjName, "kamae");

    run.TapHome();
    EXPECT_EQ(CardSceneRun::PlayedCount("finish_shot"), 1);
    EXPECT_EQ(CardSceneRun::PlayedCount("fanfare"), 1);
    EXPECT_EQ(CardSceneRun::PlayedCount("bronze_"), 1) << "the mascot came last";
    EXPECT_EQ(run.Mofli().Result(), Rank::Third);
    // Places in order of arrival; each lane's marker stands at its rank point.
    for (std::size_t i = 0; i < run.Runners().size(); ++i)
    {
        const RaceRunner* runner = run.Runners()[i];
        // The marker is picked by rank but stands at the point of the runner's lane. The same rank
        // number also ends the name of the goal sequence.
        const auto& marker = run.main->rankObjects[static_cast<std::size_t>(runner->Result())];
        EXPECT_TRUE(marker->ActiveSelf());
        EXPECT_EQ(marker->GetTransform().Parent(), run.main->rankPoints[i].Get());
        EXPECT_LT(glm::distance(marker->GetTransform().Position(), run.main->rankPoints[i]->Position()), 0.001f);
        EXPECT_EQ(run.Runners()[i]->seqObjController->seqObjName,
                  "goal" + std::to_string(static_cast<int>(runner->Result())));
    }
    CardSceneRun::ExpectNoErrors(log);
    // Checked besides the log because the counter also takes in errors whose lines were silenced.
    EXPECT_EQ(engine::Log::ErrorCount(), 0);
}

TEST(RaceScene, TapsQueueOneStrideAndTheSpeedMovesATenthAFrame)
{
    RaceRun run;
    run.ToPistol();
    RaceRunner& mofli = run.Mofli();
    run.Seconds(1.0f); // untapped, the speed has settled at the slowest
    ASSERT_FLOAT_EQ(mofli.speed, run.main->mofliMinSpeed);
    // Taps far faster than a stride: one stride runs and exactly one more waits.
    float last = mofli.speed;
    // Five taps take 10 frames. The first starts a stride, the second is kept in reserveMove and
    // the other three add nothing.
    for (int i = 0; i < 5; ++i)
    {
        run.TapScreen();
        // With at most 0.1 a frame, a two-frame tap may change the speed by 0.2; 1e-5 covers
        // rounding.
        EXPECT_LE(std::abs(mofli.speed - last), 2 * 0.1f + 1e-5f) << "two frames a tap";
        last = mofli.speed;
    }
    // Two frames are 1/30 s, so the rate is 60 / (1/30) = 1800 taps a minute.
    EXPECT_EQ(run.main->touchBpm, 60.0f / (2.0f * FRAME)) << "60 / the time between taps";
    EXPECT_TRUE(mofli.IsAnimationPlaying());
    EXPECT_TRUE(mofli.reserveMove);
    EXPECT_EQ(CardSceneRun::PlayedCount("patter"), 1);
    // The speed climbs toward the fastest by a tenth a frame at the most.
    EXPECT_LT(mofli.speed, run.main->mofliMaxSpeed);
    // 40 frames allow a climb of up to 4, which has to be enough to reach the fastest speed.
    for (int i = 0; i < 40; ++i)
    {
        run.app.Frame();
        EXPECT_LE(std::abs(mofli.speed - last), 0.1f + 1e-5f);
        last = mofli.speed;
    }
    EXPECT_FLOAT_EQ(mofli.speed, run.main->mofliMaxSpeed);
    // The queued stride followed the first, then the mascot stops.
    run.Seconds(1.0f);
    EXPECT_FALSE(mofli.IsAnimationPlaying());
    EXPECT_FALSE(mofli.reserveMove);
    // Two strides for five taps: the sound is counted once for each stride, not for each tap.
    EXPECT_EQ(CardSceneRun::PlayedCount("patter"), 2);
    const glm::vec3 stopped = mofli.GetTransform().Position();
    run.Seconds(0.5f);
    EXPECT_EQ(mofli.GetTransform().Position(), stopped);
}

TEST(RaceScene, ATapInThePistolsFrameReadsAsTheFastestRate)
{
    RaceRun run;
    // The bound tap before every frame up to the pistol's: only the pistol's own frame counts.
    for (int i = 0; i < 400 && run.Mofli().CurrentState() != State::Run; ++i)
    {
        // Calls the handler directly, without a finger. The loop ends after the frame that fires
        // the pistol, so its last tap is the one that falls in that frame.
        run.main->OnScreenTouch();
        run.app.Frame();
    }
    ASSERT_EQ(run.Mofli().CurrentState(), State::Run);
    // A tap with no time since the start divides 60 by zero, which gives infinity in floating
    // point; 0 / 0 would give NaN and spoil the speed from then on.
    EXPECT_FALSE(std::isnan(run.main->touchBpm));
    EXPECT_TRUE(std::isinf(run.main->touchBpm)) << "60 / 0";
    const float before = run.Mofli().speed;
    run.app.Frame();
    // Even an infinite rate moves the speed by no more than the usual tenth in a frame.
    EXPECT_NEAR(run.Mofli().speed, before + 0.1f, 1e-4f) << "heading for the curve's last value";
}

TEST(RaceScene, RivalsTripOneAtATimeOnceARaceAndGetUpAfterTheirTime)
{
    struct Case
    {
        float rate;
        double draw;
        bool trips;
    };
    // The draws fit a rate read as a percentage: at 1 the limit is 0.01, so 0.005 trips and 0.02
    // does not; at 100 the limit is 1, so 0.5 trips.
    for (const Case& c : {Case{1.0f, 0.005, true}, Case{1.0f, 0.02, false}, Case{100.0f, 0.5, true}})
    {
        SCOPED_TRACE(c.draw);
        RaceRun run;
        run.main->kokeRate = c.rate;
        run.ToPistol();
        // Scripted only after the pistol, so the line-up still comes from the draws of 0.5 and the
        // new value serves the tripping.
        Script({c.draw});
        std::vector<double> downAt(3, -1.0);
        bool gotUpAndStrode = true;
        // 12 s of race without a tap, stepped one frame at a time so that each change of state is
        // seen in the frame where it happens.
        for (int frame = 0; frame < 60 * 12; ++frame)
        {
            std::vector<State> before;
            // Recorded before the frame, because the frame that trips a rival also changes its
            // animation.
            std::vector<bool> strideEnding; // no stride runs, or it shows its last frame
            for (const RaceRunner* rival : run.Rivals())
            {
                before.push_back(rival->CurrentState());
                const SequencialObjectController& frames = *rival->seqObjController;
                strideEnding.push_back(!frames.isPlaying || frames.CurObjectIndex() == 3);
            }
            run.app.Frame();
            int down = 0;
            const auto rivals = run.Rivals();
            for (std::size_t i = 0; i < rivals.size(); ++i)
            {
                // The comparison adds 1 for each rival lying down in this frame.
                down += rivals[i]->CurrentState() == State::Kokeru;
                EXPECT_LE(rivals[i]->KokeCount(), 1);
                // A fall is the change from another state into Kokeru across one frame; getting up
                // is the change from Kokeru to Run.
                if (before[i] != State::Kokeru && rivals[i]->CurrentState() == State::Kokeru)
                {
                    downAt[i] = engine::Time::time();
                    EXPECT_TRUE(strideEnding[i]) << "only between strides";
                }
                if (before[i] == State::Kokeru && rivals[i]->CurrentState() == State::Run)
                {
                    // Measured from the frame of the fall, and strictly longer than kokeDuration.
                    EXPECT_GT(engine::Time::time() - downAt[i], run.main->kokeDuration);
                    // Stays false once any rival has got up without starting a stride in that same
                    // frame.
                    gotUpAndStrode = gotUpAndStrode && rivals[i]->IsAnimationPlaying();
                }
            }
            EXPECT_LE(down, 1) << "one rival down at a time";
        }
        int tripped = 0;
        for (const RaceRunner* rival : run.Rivals())
            tripped += rival->KokeCount();
        EXPECT_EQ(tripped, c.trips ? 2 : 0) << "each rival once at the most";
        EXPECT_TRUE(gotUpAndStrode);
        EXPECT_EQ(CardSceneRun::PlayedCount("tumble"), tripped);
    }
}

TEST(RaceScene, TwoArrivalsInOneFrameArePlacedInLaneOrder)
{
    RaceRun run;
    run.ToPistol();
    run.Seconds(0.5f);
    // Lane 2 is put on its goal before lane 0, against the expected order, so the places can only
    // come from the lane order and not from who was moved first.
    const auto runners = run.Runners();
    // The two outer runners reach their goals together.
    for (const std::size_t lane : {std::size_t{2}, std::size_t{0}})
        runners[lane]->GetTransform().SetPosition(runners[lane]->goalPosition);
    run.app.Frame();
    EXPECT_EQ(runners[0]->CurrentState(), State::GoalTaiki);
    EXPECT_EQ(runners[2]->CurrentState(), State::GoalTaiki);
    EXPECT_EQ(runners[0]->Result(), Rank::First);
    EXPECT_EQ(runners[2]->Result(), Rank::Second);
}

TEST(RaceScene, TheMusicPausesForTheRaceLoopAndGoesOnAfterTheGoal)
{
    RaceRun run;
    AudioManager* audio = AudioManager::Instance();
    ASSERT_NE(audio, nullptr);
    audio->PlayBGM("BGM_top", false, 0);
    run.Seconds(0.5f);
    run.ToPistol();
    EXPECT_FALSE(audio->IsPlayingBGM(0));
    // Read after the pistol has paused the music, as the point from which it should go on.
    const float pausedAt = audio->GetTimeBGM(0);
    ASSERT_TRUE(run.main->bgmHandle);
    EXPECT_TRUE(audio->IsPlayingSE(run.main->bgmHandle));
    EXPECT_FLOAT_EQ(audio->GetVolumeSE(run.main->bgmHandle), RaceMain::BGM_VOLUME);
    // A copy of the handle, because the controller clears its own at the goal and the test still
    // has to ask whether that sound has stopped.
    const std::optional<AudioHandle> loop = run.main->bgmHandle;
    run.TapHome();
    EXPECT_FALSE(run.main->bgmHandle);
    EXPECT_FALSE(audio->IsPlayingSE(loop));
    EXPECT_TRUE(audio->IsPlayingBGM(0));
    // The lower bound rules out a rewind, and the upper one rules out music that ran on during the
    // race.
    EXPECT_GE(audio->GetTimeBGM(0), pausedAt);
    EXPECT_LT(audio->GetTimeBGM(0), pausedAt + 0.5f) << "from where it was paused";

    // A tap after the race draws the lanes anew: a draw of 0 puts the mascot in the first lane.
    Script({0.0});
    run.TapScreen();
    run.Frames(2);
    // Read from runnerList afresh, since the new line-up replaces the runners of the finished
    // race.
    ASSERT_EQ(run.main->runnerList.size(), 3u);
    EXPECT_TRUE(run.main->runnerList[0]->IsMofli());
    EXPECT_EQ(run.main->runnerList[0]->CurrentState(), State::Base);
    for (const auto& marker : run.main->rankObjects)
        EXPECT_FALSE(marker->ActiveSelf());
}

TEST(RaceScene, TooFewRivalTemplatesLeaveALaneEmptyWithOneError)
{
    engine::Log::ResetErrorCount(); // the game manager silences the card's log lines, but errors are counted
    // Cut to one template before the controller's first frame, so the line-up is built with one
    // rival and the mascot for three lanes.
    RaceRun run([](RaceMain& main) { main.rivalPrefabs.resize(1); });
    EXPECT_EQ(engine::Log::ErrorCount(), 1);
    ASSERT_EQ(run.main->runnerList.size(), 2u);
    // LaneOf turns a place in runnerList into a lane; with the gap in the last lane the two
    // numbers still agree.
    EXPECT_EQ(run.main->LaneOf(0), 0);
    EXPECT_EQ(run.main->LaneOf(1), 1);
    EXPECT_TRUE(run.main->runnerList[1]->IsMofli());
    EXPECT_EQ(run.main->startPoints[2]->ChildCount(), 0u) << "the last lane stays empty";
    // The race runs with the runners there are.
    run.TapHome();
    EXPECT_EQ(run.Mofli().CurrentState(), State::Goal);
    EXPECT_EQ(engine::Log::ErrorCount(), 1) << "told once";
}
