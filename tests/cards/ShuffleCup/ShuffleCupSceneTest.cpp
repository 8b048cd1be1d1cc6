/*
 * Plays the egg-shuffling card as a whole scene, frame by frame, with the random source replaced
 * by scripted draws so that the eggs' paths can be predicted. The run helper steps the application
 * until the card reaches a wanted state, and its shuffle routine mirrors every swap in a table
 * that the tests then compare with the eggs' real positions. A round goes from Ready through
 * Shuffle to Play, and a tap there leads back to Ready or on to BadResult. Times are counted in
 * frames, 60 to the second.
 */
#include "cards/ShuffleCup/ShuffleCupMain.h"
#include "cards/ShuffleCup/ShuffleCupMofli.h"
#include "cards/ShuffleCup/VyxShuffleCupBehaviour.h"
#include "engine/audio/AudioMixer.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "tests/cards/CardSceneRun.h"
#include "touch/easer/EaserMoveParabola.h"
#include "touch/easer/EaserRotate.h"
#include "touch/sequence/ActiveObjectSelector.h"
#include "touch/vyx/VyxScaleSnap.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace
{

using State = ShuffleCupMain::PlayState;

// Every draw of the run gives `unit`: with 0.4 the partner is the egg before in the list, nothing spins and the
// random origin is egg 1.
struct ScriptedDraws
{
    // Must be built before the scene when the draws are to cover loading and the first frame as
    // well, which is why most tests declare it ahead of the run.
    explicit ScriptedDraws(std::vector<double> draws)
    {
        engine::Random::Replace(std::make_unique<engine::ScriptedRandom>(std::move(draws)));
    }
    // Hands back the shared source, so the scripted values do not carry over into the next test or
    // the next case of a loop.
    ~ScriptedDraws() { engine::Random::Replace(nullptr); }
    // A copy would clear the shared source when it is destroyed, while the first guard still
    // counts on its draws.
    ScriptedDraws(const ScriptedDraws&) = delete;
    ScriptedDraws& operator=(const ScriptedDraws&) = delete;
};

struct ShuffleRun : CardSceneRun
{
    ShuffleCupMain* main = nullptr;

    ShuffleRun()
    {
        EXPECT_TRUE(loader.LoadScene("ShuffleCup"));
        // The card fills its egg list during this frame; tests read the list straight after the
        // constructor.
        app.Frame();
        main = engine::FindObjectOfType<ShuffleCupMain>();
    }
    VyxShuffleCupBehaviour* Egg(int i) const { return main->cupList[static_cast<std::size_t>(i)].Get(); }
    glm::vec3 At(int i) const { return Egg(i)->GetTransform().Position(); }
    // Tests the state before each frame, so it runs no frame at all if the card is already there.
    // The default of 30 s allows 1800 frames, and the last check covers the state reached by the
    // final one.
    bool RunUntil(State state, float seconds = 30.0f)
    {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i)
        {
            if (main->State == state)
                return true;
            app.Frame();
        }
        return main->State == state;
    }
    // Aims at where the egg stands now, so the number means the egg itself and not the slot it
    // began in.
    void TapEgg(int i) { Tap(At(i) + glm::vec3(0.0f, 0.1f, 0.0f)); }
    int Pose() const { return main->mofliSel->CurObjIndex(); }
    // Matches the whole clip name, so numbered variants such as voice_normal_0 and voice_normal_1
    // are counted apart.
    static int Played(const std::string& name)
    {
        int count = 0;
        for (const engine::PlayedSound& sound : engine::AudioMixer::Shared().Played())
            count += sound.clip == name;
        return count;
    }
    // Runs the shuffle to the guessing phase, following every swap: slot[i] is where egg i should stand.
    int Shuffle(std::array<int, 3>& slot)
    {
        int swaps = 0;
        // The last swap count followed. A difference from the card's own counter shows that a new
        // swap has begun.
        int seen = 0;
        EXPECT_TRUE(RunUntil(State::Shuffle));
        for (int i = 0; i < 60 * 30 && main->State == State::Shuffle; ++i)
        {
            // Has to be looked at every frame, because the two egg indices describe just the
            // latest swap and the next one overwrites them.
            if (main->nowSwapTime != seen)
            {
                EXPECT_EQ(main->nowSwapTime, seen + 1) << "one swap a frame at most";
                seen = main->nowSwapTime;
                if (swaps == 0)
                {
                    EXPECT_EQ(main->originEggIndex, 0) << "the first swap starts from the correct egg";
                }
                // Exchanges the places of the two eggs, not the eggs. From {0, 1, 2}, a swap of
                // eggs 0 and 2 gives {2, 1, 0}: egg 0 should now stand at position 2.
                std::swap(slot[static_cast<std::size_t>(main->originEggIndex)],
                          slot[static_cast<std::size_t>(main->tgtEggIndex)]);
                ++swaps;
            }
            app.Frame();
        }
        // Also fails when the shuffle is still going after the 1800 frames of the loop.
        EXPECT_EQ(main->State, State::Play);
        return swaps;
    }
};

constexpr std::array<int, 3> START_SLOTS{0, 1, 2};

} // namespace

TEST(ShuffleCupScene, TheFirstGameSwapsTheCorrectEggWithTheNeighbourTheDrawPicks)
{
    struct Case
    {
        double draw;
        int partner;
    };
    // The correct egg is number 0. A draw of 0.6 sends it to its next neighbour, 1, and 0.4 to the
    // one before, which wraps around to 2.
    for (const Case c : {Case{0.6, 1}, Case{0.4, 2}})
    {
        SCOPED_TRACE(c.draw);
        ScriptedDraws draws({c.draw});
        ShuffleRun run;
        ASSERT_EQ(run.main->cupList.size(), 3u);
        EXPECT_TRUE(run.Egg(0)->isCorrect);
        EXPECT_FALSE(run.Egg(1)->isCorrect);
        std::array<int, 3> slot = START_SLOTS;
        EXPECT_EQ(run.Shuffle(slot), 1);
        EXPECT_EQ(run.main->tgtEggIndex, c.partner);
        EXPECT_LT(glm::distance(run.At(0), ShuffleCupMain::EGG_POSITIONS[c.partner]), 1e-4f);
        EXPECT_LT(glm::distance(run.At(c.partner), ShuffleCupMain::EGG_POSITIONS[0]), 1e-4f);
        // The partner is 1 or 2, so 3 minus it is the egg left out of the swap: 3 - 1 = 2 and 3 -
        // 2 = 1. It must not have moved.
        EXPECT_LT(glm::distance(run.At(3 - c.partner), ShuffleCupMain::EGG_POSITIONS[3 - c.partner]), 1e-4f);
        EXPECT_EQ(ShuffleRun::Played("start"), 1);
        EXPECT_EQ(ShuffleRun::Played("swap"), 1) << "the first swap speaks instead; the end of shuffling whooshes";
        EXPECT_GE(ShuffleRun::Played("voice_normal_0") + ShuffleRun::Played("voice_normal_1"), 1);
        // The limit already holds the number for the next game by the time guessing begins,
        // although this shuffle made one swap.
        EXPECT_EQ(run.main->maxSwapTime, 2);
        EXPECT_EQ(run.main->openNum, -1);
        EXPECT_TRUE(run.Egg(1)->IsEnabled()) << "eggs take touches in the guessing phase";
    }
}

TEST(ShuffleCupScene, ThePartnerIsTheNextOrPreviousEggWrappingAround)
{
    ShuffleRun run;
    ASSERT_EQ(run.main->cupList.size(), 3u);
    struct Case
    {
        int egg;
        double draw;
        int partner;
    };
    // The border lies at 0.5, which still picks the previous egg, while 0.51 picks the next. Eggs
    // 0 and 2 cover the wrap at either end of the list.
    for (const Case c :
         {Case{0, 0.6, 1}, Case{0, 0.4, 2}, Case{1, 0.51, 2}, Case{1, 0.5, 0}, Case{2, 0.6, 0}, Case{2, 0.4, 1}})
    {
        SCOPED_TRACE(std::to_string(c.egg) + " " + std::to_string(c.draw));
        // Replaced for each case with the scene already loaded, which is enough because the
        // partner is drawn at the time of the call.
        ScriptedDraws draws({c.draw});
        EXPECT_EQ(run.main->SetTgtEggIndex(c.egg), c.partner);
    }
}

TEST(ShuffleCupScene, EachRightGuessAddsASwapAndShortensItUntilAboutAFifthOfASecond)
{
    ScriptedDraws draws({0.4, 0.9, 0.2, 0.7});
    ShuffleRun run;
    // Kept across all nine games: after a right guess the eggs stay where they were shuffled to,
    // so each game goes on from the last layout. That makes 1 + 2 + ... + 9 = 45 swaps followed.
    std::array<int, 3> slot = START_SLOTS;
    float expected = 1.0f;
    for (int game = 1; game <= 9; ++game)
    {
        SCOPED_TRACE(game);
        EXPECT_FLOAT_EQ(run.main->swapDuration, expected);
        EXPECT_EQ(run.Shuffle(slot), game);
        for (int egg = 0; egg < 3; ++egg)
            EXPECT_LT(glm::distance(run.At(egg), ShuffleCupMain::EGG_POSITIONS[slot[egg]]), 1e-4f) << egg;
        // Counts pile up over the games, so the sound of this guess is measured as a difference.
        const int successes = ShuffleRun::Played("success");
        run.TapEgg(0);
        EXPECT_EQ(run.main->State, State::Ready);
        EXPECT_EQ(run.Pose(), ShuffleCupMofli::POSE_SUCCESS);
        EXPECT_EQ(ShuffleRun::Played("success") - successes, 1);
        // Mirrors the card's lower limit. The length goes 1.0, 0.9 and so on down to 0.2 after
        // eight guesses and then stays. Comparing with 0.25, midway between the last two steps,
        // keeps rounding from deciding the outcome.
        if (expected > 0.25f)
            expected -= 0.1f;
    }
    // Compared exactly: eight subtractions of 0.1f from 1.0f gather rounding errors, so the value
    // ends slightly below 0.2.
    EXPECT_EQ(run.main->swapDuration, 0.199999928f);
    EXPECT_EQ(ShuffleRun::Played("start"), 1) << "only the first opening";
    // Nine right guesses give eight lines, because the loop ends straight after the ninth tap,
    // before the opening that follows has run for 0.7 s.
    EXPECT_EQ(ShuffleRun::Played("voice_success_0"), 8) << "0.7 s into each later opening";
}

TEST(ShuffleCupScene, AWrongGuessOpensAndDropsEveryEggAndStartsOverWithNewOnes)
{
    ScriptedDraws draws({0.4});
    ShuffleRun run;
    std::array<int, 3> slot = START_SLOTS;
    run.Shuffle(slot);
    // A right guess comes first so that the swap time has dropped below 1 s. Otherwise the return
    // to 1 s after the failure would prove nothing.
    run.TapEgg(0);
    ASSERT_TRUE(run.RunUntil(State::Play));
    EXPECT_LT(run.main->swapDuration, 1.0f);
    // The card refills its list with new eggs later. These copied references keep the old ones
    // within reach and turn false once their objects are gone.
    std::vector<engine::Ref<VyxShuffleCupBehaviour>> old = run.main->cupList;
    const float bottom = ShuffleCupMain::EGG_POSITIONS[0].y;

    run.TapEgg(2);
    EXPECT_EQ(run.main->State, State::BadResult);
    EXPECT_EQ(ShuffleRun::Played("fail"), 1);
    EXPECT_EQ(run.Pose(), ShuffleCupMofli::POSE_FAILURE);
    EXPECT_TRUE(old[2]->isOpen);
    EXPECT_FALSE(old[1]->isOpen);
    run.app.RunFrames(36); // 0.6 s
    for (int egg = 0; egg < 3; ++egg)
        EXPECT_TRUE(old[egg]->isOpen) << egg;
    // Egg 0 is the correct one and shows its own figure; a wrong egg shows one from its failure
    // selector instead.
    EXPECT_TRUE(old[0]->lill->ActiveSelf());
    EXPECT_FALSE(old[1]->lill->ActiveSelf());
    EXPECT_EQ(old[1]->failCharacterSel->CurObjIndex(), 1);
    EXPECT_TRUE(old[1]->failCharacterSel->curObj->ActiveSelf());
    EXPECT_EQ(ShuffleRun::Played("voice_failure_0"), 0);
    run.app.RunFrames(30); // 1.1 s: the sad line, 1 s after the wrong guess
    EXPECT_EQ(ShuffleRun::Played("voice_failure_0"), 1);
    run.app.RunFrames(72); // 2.3 s: the eggs have fallen nearly all the way
    for (int egg = 0; egg < 3; ++egg)
        EXPECT_LT(old[egg]->GetTransform().Position().y, bottom - 10.0f) << egg;
    // Stops at the first frame without the old egg 0, so that the new eggs are caught while they
    // are still small.
    for (int i = 0; i < 30 && old[0]; ++i)
        run.app.Frame();
    EXPECT_FALSE(old[0] || old[1] || old[2]) << "the fallen eggs are gone";
    ASSERT_EQ(run.main->cupList.size(), 3u);
    EXPECT_LT(run.Egg(0)->GetTransform().LocalScale().x, 0.5f) << "new eggs start from nothing";
    EXPECT_TRUE(run.Egg(0)->isCorrect);
    EXPECT_EQ(run.Pose(), ShuffleCupMofli::POSE_NORMAL);
    ASSERT_TRUE(run.RunUntil(State::Ready, 1.0f));
    EXPECT_EQ(ShuffleRun::Played("start"), 2);
    run.app.RunFrames(30);
    for (int egg = 1; egg < 3; ++egg)
        EXPECT_NEAR(run.Egg(egg)->GetTransform().LocalScale().x, 1.0f, 0.02f) << "grown back " << egg;
    EXPECT_EQ(run.main->maxSwapTime, 1);
    EXPECT_EQ(run.main->swapDuration, 1.0f);
    // The new eggs stand in their starting order, so the table followed through the earlier games
    // no longer applies.
    slot = START_SLOTS;
    EXPECT_EQ(run.Shuffle(slot), 1);
}

TEST(ShuffleCupScene, TapsOutsideTheGuessAndASecondEggInTheSameGuessAreIgnored)
{
    ScriptedDraws draws({0.4});
    ShuffleRun run;
    ASSERT_TRUE(run.RunUntil(State::Ready));
    run.app.Frame();
    run.TapEgg(1);
    EXPECT_FALSE(run.Egg(1)->isOpen) << "in Ready";
    ASSERT_TRUE(run.RunUntil(State::Shuffle));
    run.TapEgg(1);
    EXPECT_FALSE(run.Egg(1)->isOpen) << "in Shuffle";
    ASSERT_TRUE(run.RunUntil(State::Play));
    EXPECT_EQ(run.main->openNum, -1);

    // Both fingers go down before the same frame, so the second touch arrives while the first
    // guess is being handled.
    engine::Input::InjectTouch(1, engine::TouchAction::Down, CardSceneRun::Pixel(run.At(1)));
    engine::Input::InjectTouch(2, engine::TouchAction::Down, CardSceneRun::Pixel(run.At(2)));
    run.app.Frame();
    EXPECT_TRUE(run.main->answerFlag);
    // Adds two flags, so the sum is 1 whichever finger is handled first. Eggs 1 and 2 are both
    // wrong, and the result below is the same for either.
    EXPECT_EQ(run.Egg(1)->isOpen + run.Egg(2)->isOpen, 1) << "only the first egg of the guess opens";
    engine::Input::InjectTouch(1, engine::TouchAction::Up, CardSceneRun::Pixel(run.At(1)));
    engine::Input::InjectTouch(2, engine::TouchAction::Up, CardSceneRun::Pixel(run.At(2)));
    run.app.Frame();
    EXPECT_EQ(run.main->State, State::BadResult);
}

TEST(ShuffleCupScene, TheShuffleWaitsForTheSwapTimeAndForEveryMoveToEnd)
{
    struct Case
    {
        const char* what;
        float swapDuration; // set once the first swap's moves of 1 s have started
        float longMove;     // a move of the idle egg started then, 0 for none
    };
    for (const Case c : {Case{"a longer swap time", 2.0f, 0.0f}, Case{"a longer move", 1.0f, 2.0f}})
    {
        SCOPED_TRACE(c.what);
        ScriptedDraws draws({0.4});
        ShuffleRun run;
        ASSERT_TRUE(run.RunUntil(State::Shuffle));
        run.main->swapDuration = c.swapDuration;
        if (c.longMove > 0.0f)
            run.Egg(1)->eMove->EaseMove(run.At(1), c.longMove);
        run.app.RunFrames(90);
        EXPECT_EQ(run.main->State, State::Shuffle) << "1.5 s";
        // Binds just the case with the long move; in the other one the moves are over after 1 s
        // and only the swap time is still running.
        EXPECT_FALSE(run.main->SwapComplete() && c.longMove > 0.0f);
        run.app.RunFrames(40);
        EXPECT_EQ(run.main->State, State::Play) << "2.17 s";
    }
}

TEST(ShuffleCupScene, TheClockStandsStillWhileTheCardFliesInOrOut)
{
    ScriptedDraws draws({0.4});
    ShuffleRun run;
    EXPECT_EQ(ContentManager::Instance()->CurrentState(), ContentEntireState::In) << "the card asked to fly in";
    while (ContentManager::Instance()->CurrentState() != ContentEntireState::Play)
    {
        EXPECT_EQ(run.main->State, State::None);
        EXPECT_EQ(run.main->timeCount, 0.0f);
        run.app.Frame();
    }
    ASSERT_TRUE(run.RunUntil(State::Shuffle));
    run.app.RunFrames(10);
    const float clock = run.main->timeCount;
    ContentManager::Instance()->PlayOut();
    // Two seconds, longer than the 1 s swap: a clock that kept running would have ended the
    // shuffle by now.
    run.app.RunFrames(120);
    EXPECT_EQ(run.main->timeCount, clock);
    EXPECT_EQ(run.main->State, State::Shuffle);
    EXPECT_EQ(run.main->nowSwapTime, 1);
}

TEST(ShuffleCupMain, WithoutAnEggTemplateItWarnsAndSwapsNothing)
{
    engine::Application app;
    app.CreateScene("NoEggs");
    app.Frame();
    // Capturing starts before the component exists, so a warning given while it is being added or
    // started is caught too.
    engine::CaptureLog log;
    auto& main = engine::GameObject::Create("Card").AddComponent<ShuffleCupMain>();
    app.Frame();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no egg template"));
    EXPECT_TRUE(main.cupList.empty());
    main.SwapAction(0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no egg 0 to swap"));
    EXPECT_EQ(main.nowSwapTime, 0);
    // With no eggs nothing can be moving, so an empty list counts as finished.
    EXPECT_TRUE(main.SwapComplete());
    EXPECT_EQ(main.SetTgtEggIndex(0), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}
