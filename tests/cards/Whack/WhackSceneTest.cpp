/*
 * Plays the two Whack scenes frame by frame and checks a whole game: the variant drawn for each
 * hole, the cycle of states, hits and misses, the win and the restart. WhackRun loads a scene and
 * finds its WhackMain, whose lists of holes and moflis the tests read and change directly. Several
 * tests cut the scene to one hole, end the running cycle with StopCycle, enter a state by hand and
 * then step frames. They judge by the state, the name of the current sequence and the counts of
 * sounds played. The random source and the ToolMenu switches are shared between tests, so the
 * helpers' destructors reset them.
 */
#include "cards/Whack/WhackMain.h"
#include "cards/Whack/WhackMofli.h"
#include "cards/Whack/WhackMofliSelector.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "shell/stickers/ContentPlayChecker.h"
#include "shell/stickers/StickerType.h"
#include "shell/toolbar/ToolMenu.h"
#include "shell/toolbar/VyxColorBegin.h"
#include "shell/toolbar/VyxContentTitleSprite.h"
#include "tests/cards/CardSceneRun.h"
#include "touch/sequence/ActiveObjectSelector.h"
#include "touch/sequence/SequencialObjectController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

using State = WhackMofliState;

// Puts scripted numbers in place of the shared random source for one scope. The destructor passes
// nullptr so the script can't reach later draws. A copy would end the script as soon as the first
// of the two went away, so copying is off.
struct ScriptedDraws
{
    explicit ScriptedDraws(std::vector<double> draws)
    {
        engine::Random::Replace(std::make_unique<engine::ScriptedRandom>(std::move(draws)));
    }
    ~ScriptedDraws() { engine::Random::Replace(nullptr); }
    ScriptedDraws(const ScriptedDraws&) = delete;
    ScriptedDraws& operator=(const ScriptedDraws&) = delete;
};

struct WhackRun : CardSceneRun
{
    WhackMain* main = nullptr;

    // The seed is set before the load because the holes draw their variants as the scene sets up.
    // Pass false for untilPlaying to see the moflis as they were set up, before play begins.
    explicit WhackRun(const std::string& level = "Whack", std::uint32_t seed = 9, bool untilPlaying = true)
    {
        engine::Random::Seed(seed);
        EXPECT_TRUE(loader.LoadScene(level));
        app.Frame();
        main = engine::FindObjectOfType<WhackMain>();
        EXPECT_NE(main, nullptr);
        if (untilPlaying)
        {
            EXPECT_TRUE(RunUntilPlaying());
        }
    }
    // Both switches are static and outlive the scene, so a test that turns them on would otherwise
    // hand a hidden title or black moflis to the next run.
    ~WhackRun()
    {
        ToolMenu::NameHidden = false;
        ToolMenu::ColorSilhouette = false;
    }
    WhackMofli* Mofli(int hole) const { return main->mofli[static_cast<std::size_t>(hole)].Get(); }
    // One hole is the whole game: the others are switched off, which ends their cycles.
    WhackMofli* KeepOneHole()
    {
        for (std::size_t i = 1; i < main->whackMofliSelector.size(); ++i)
            main->whackMofliSelector[i]->GetGameObject().SetActive(false);
        // Both lists must shrink along with the switched-off holes. The game is won by the number
        // of entries in mofli, so with one entry left a single hit wins.
        main->whackMofliSelector.resize(1);
        main->mofli.resize(1);
        return Mofli(0);
    }
    void TapMofli(WhackMofli& mofli) { Tap(mofli.GetTransform().Position() + glm::vec3(0.0f, 0.3f, 0.0f)); }
    // The player is picked by the current state, so right after a change of state this names the
    // new state's sequence, not the one that was cut short.
    std::string Seq(WhackMofli& mofli) { return mofli.Player(mofli.state)->seqObjName; }
    bool Playing(WhackMofli& mofli) { return mofli.Player(mofli.state)->isPlaying; }
    // Takes 60 frames as one second and drops any fraction of a frame, so 0.5 runs 30 frames.
    void RunSeconds(float seconds) { app.RunFrames(static_cast<int>(seconds * 60.0f)); }
    // Entering APPEAR, WATCH or HIDE adds one to this sum, which shows an entry even when the same
    // state follows itself.
    static int StateSounds() { return PlayedCount("pop") + PlayedCount("peek") + PlayedCount("hide"); }
};

const char* const LEVELS[] = {"Whack", "Whack_hyper"};
// Indexed by the numeric value of WhackMofliState, so the order must follow that enum.
const char* const STATE_NAMES[] = {"APPEAR", "WATCH", "HIDE", "HIT", "CLEAR"};

} // namespace

TEST(WhackScene, SetUpDrawsOneVariantPerHoleEachStartingHidden)
{
    struct Case
    {
        const char* level;
        std::size_t holes;
        std::size_t variants;
        float waitTime;
    };
    for (const Case c : {Case{"Whack", 6, 2, 1.0f}, Case{"Whack_hyper", 9, 3, 0.6f}})
    {
        SCOPED_TRACE(c.level);
        engine::CaptureLog log;
        std::vector<std::string> drawn;
        // The same seed twice: two freshly loaded scenes must draw the same names in the same
        // order.
        for (const std::uint32_t seed : {9u, 9u})
        {
            WhackRun run(c.level, seed, false);
            ASSERT_EQ(run.main->mofli.size(), c.holes);
            std::string names;
            for (std::size_t i = 0; i < c.holes; ++i)
            {
                WhackMofliSelector& hole = *run.main->whackMofliSelector[i];
                ASSERT_EQ(hole.whackMoflis.size(), c.variants);
                WhackMofli* mofli = run.Mofli(static_cast<int>(i));
                EXPECT_EQ(hole.curWhackMofli(), mofli);
                // Just the drawn variant is switched on. The hole's other one or two must be off,
                // or two moflis would share a hole.
                for (const auto& variant : hole.whackMoflis)
                    EXPECT_EQ(variant->GetGameObject().ActiveSelf(), variant.Get() == mofli);
                EXPECT_EQ(mofli->state, State::HIDE);
                EXPECT_EQ(run.Seq(*mofli), "hide");
                EXPECT_FLOAT_EQ(mofli->waitTime, c.waitTime);
                names += mofli->GetGameObject().Name() + " ";
            }
            drawn.push_back(names);
        }
        EXPECT_EQ(drawn[0], drawn[1]) << "seeded";
        CardSceneRun::ExpectNoErrors(log);
    }
}

TEST(WhackScene, EachCycleStepPlaysItsSequencesThenDrawsTheNext)
{
    struct Case
    {
        std::vector<double> draws; // the state, then the pop-up
        std::vector<std::string> played;
    };
    // In the first row 0.1 gives APPEAR, the second 0.1 gives up0, and 0.9 gives HIDE once the
    // mofli is down again. The row then relies on the script starting over, so 0.1 and 0.1 bring
    // APPEAR up0 back. WATCH and HIDE use one number each, as they have no pop-up to draw.
    const std::vector<Case> cases{
        {{0.1, 0.1, 0.9}, {"APPEAR up0", "APPEAR down0", "HIDE hide", "APPEAR up0"}},
        {{0.1, 0.6, 0.5}, {"APPEAR up1", "APPEAR down1", "WATCH watch", "WATCH watch_back", "APPEAR up1"}},
        {{0.5, 0.9}, {"WATCH watch", "WATCH watch_back", "HIDE hide", "WATCH watch"}},
        {{0.9}, {"HIDE hide", "HIDE hide"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.played.front());
        WhackRun run;
        WhackMofli& mofli = *run.KeepOneHole();
        run.app.RunFrames(2);
        ScriptedDraws draws(c.draws);
        // Ends the cycle that began with play. If it went on, its next draw would take numbers
        // from the script and shift the rest.
        mofli.StopCycle();
        mofli.NextStatePlay();
        std::vector<std::string> played;
        std::vector<int> starts;
        std::string last;
        int sounds = 0;
        // Stops after 480 frames, or 8 seconds, so a stalled cycle shows up as a short list and
        // not as an endless loop.
        for (int frame = 0; frame < 60 * 8 && played.size() < c.played.size(); ++frame)
        {
            const std::string now = std::string(STATE_NAMES[static_cast<int>(mofli.state)]) + " " + run.Seq(mofli);
            // The label alone would miss HIDE followed by HIDE, which the sound count reveals. The
            // label in turn shows the move from up0 to down0 inside one state.
            if (now != last || WhackRun::StateSounds() != sounds)
            {
                played.push_back(now);
                starts.push_back(frame);
                last = now;
                sounds = WhackRun::StateSounds();
            }
            run.app.Frame();
        }
        EXPECT_EQ(played, c.played);
        if (c.played[1] == "APPEAR down0")
        {
            const float upSeconds = 4 / 10.0f;
            const float gap = static_cast<float>(starts[1] - starts[0]) / 60.0f;
            // With the 1.0 second wait of the "Whack" level this expects 0.4 + 1.0 = 1.4 seconds,
            // or 84 frames, give or take 6.
            EXPECT_NEAR(gap, upSeconds + mofli.waitTime, 0.1f) << "the pop-up, then the wait";
        }
    }
}

TEST(WhackScene, AMofliIsHittableFromItsPopUpToTheNextState)
{
    // The pop-up takes 0.4 seconds and the wait 1.0, so 0.1 falls in the rise, 0.8 in the wait and
    // 1.5 in the way down. All three still belong to APPEAR.
    for (const float after : {0.1f, 0.8f, 1.5f})
    {
        SCOPED_TRACE(after);
        WhackRun run;
        WhackMofli& mofli = *run.KeepOneHole();
        run.main->mofli.push_back(run.main->mofli[0]); // a second slot keeps the game from being won
        run.app.RunFrames(2);
        {
            ScriptedDraws draws({0.1, 0.1});
            mofli.StopCycle();
            mofli.Appear();
        }
        run.RunSeconds(after);
        // Makes sure the tap meets the state under test. Had the cycle moved on, the checks below
        // would be about another state.
        ASSERT_EQ(mofli.state, State::APPEAR);
        run.TapMofli(mofli);
        EXPECT_EQ(mofli.state, State::HIT);
        EXPECT_EQ(CardSceneRun::PlayedCount("bonk"), 1);
        EXPECT_EQ(run.Seq(mofli), "hit");
        run.RunSeconds(0.5f);
        EXPECT_EQ(run.Seq(mofli), "down");
        EXPECT_EQ(CardSceneRun::PlayedCount("thud"), 1);
    }
}

TEST(WhackScene, TapsOnAPeekingOrHiddenMofliMissAndOnAKnockedDownOneOnlySound)
{
    WhackRun run;
    WhackMofli& mofli = *run.KeepOneHole();
    run.app.RunFrames(2);
    struct Case
    {
        void (WhackMofli::*enter)();
        State state;
    };
    for (const Case c : {Case{&WhackMofli::Watch, State::WATCH}, Case{&WhackMofli::Hide, State::HIDE}})
    {
        mofli.StopCycle();
        (mofli.*c.enter)();
        // Sound counts carry over from one case to the next, so each case measures only its own
        // increase.
        const int misses = CardSceneRun::PlayedCount("miss");
        run.TapMofli(mofli);
        EXPECT_EQ(mofli.state, c.state);
        EXPECT_EQ(CardSceneRun::PlayedCount("miss") - misses, 1);
    }
    EXPECT_EQ(CardSceneRun::PlayedCount("bonk"), 0);

    run.main->mofli.push_back(run.main->mofli[0]); // a second slot keeps the game from being won
    mofli.StopCycle();
    mofli.Appear();
    run.TapMofli(mofli);
    // A hit mofli is already in its "down" sequence after half a second, so the second tap finds
    // it knocked down.
    run.RunSeconds(0.6f);
    const int general = CardSceneRun::PlayedCount("touch_0");
    run.TapMofli(mofli);
    EXPECT_EQ(CardSceneRun::PlayedCount("touch_0") - general, 1);
    EXPECT_EQ(CardSceneRun::PlayedCount("bonk"), 1) << "knocked down once a game";
    EXPECT_EQ(run.main->HitMofliCounter, 1);
}

TEST(WhackScene, TheLastKnockDownWinsAndATapStartsANewGame)
{
    for (const char* level : LEVELS)
    {
        SCOPED_TRACE(level);
        WhackRun run(level);
        const int holes = static_cast<int>(run.main->mofli.size());
        for (int i = 0; i < holes; ++i)
        {
            WhackMofli& mofli = *run.Mofli(i);
            mofli.StopCycle();
            mofli.Appear();
            run.TapMofli(mofli);
            // This holds for the last mofli too: the tap itself doesn't win, and the fanfare comes
            // in the half second that follows.
            EXPECT_EQ(CardSceneRun::PlayedCount("fanfare"), 0);
            run.RunSeconds(0.5f);
            EXPECT_EQ(run.main->HitMofliCounter, i + 1);
        }
        EXPECT_EQ(CardSceneRun::PlayedCount("fanfare"), 1);
        for (int i = 0; i < holes; ++i)
        {
            EXPECT_EQ(run.Mofli(i)->state, State::CLEAR) << i;
            EXPECT_EQ(run.Seq(*run.Mofli(i)), "clear");
        }
        const int general = CardSceneRun::PlayedCount("touch_0");
        run.TapMofli(*run.Mofli(holes - 1));
        EXPECT_EQ(CardSceneRun::PlayedCount("touch_0") - general, 1);
        EXPECT_EQ(run.main->HitMofliCounter, 0);
        // Each mofli is looked up again because a new game draws the variants anew, so a hole may
        // now hold a different one.
        for (int i = 0; i < holes; ++i)
            EXPECT_EQ(run.Mofli(i)->state, State::HIDE) << i;
        run.RunSeconds(2.0f);
        EXPECT_EQ(CardSceneRun::PlayedCount("fanfare"), 1) << "not repeated";
    }
}

// A hit three frames into the 0.4 second pop-up cuts a cycle short. If that cycle lived on into
// the next game, two would run side by side and their entries would mix, which the spacing check
// below would catch.
TEST(WhackScene, AMofliHitDuringItsPopUpRunsOneCycleInTheNextGame)
{
    WhackRun run;
    WhackMofli& mofli = *run.KeepOneHole();
    WhackMofliSelector& hole = *run.main->whackMofliSelector[0];
    hole.whackMoflis = {&mofli}; // drawn again in the next game
    run.app.RunFrames(2);
    mofli.StopCycle();
    mofli.Appear();
    run.app.RunFrames(3);
    run.TapMofli(mofli);
    run.RunSeconds(0.6f);
    ASSERT_EQ(mofli.state, State::CLEAR);
    run.TapMofli(mofli);
    ASSERT_EQ(mofli.state, State::HIDE);

    // One cycle enters a state only when the one before has ended, so two entries are never close together.
    int sounds = WhackRun::StateSounds();
    // Frame 0 counts as an entry because the tap has just put the mofli into HIDE, so the first
    // gap is measured from there.
    int lastEntry = 0;
    int entries = 0;
    for (int frame = 1; frame < 60 * 30; ++frame)
    {
        run.app.Frame();
        const int now = WhackRun::StateSounds();
        if (now == sounds)
            continue;
        EXPECT_EQ(now - sounds, 1) << "frame " << frame;
        EXPECT_GE(frame - lastEntry, 50) << "frame " << frame;
        sounds = now;
        lastEntry = frame;
        ++entries;
    }
    // Without enough entries the spacing check would pass with nothing to measure.
    EXPECT_GT(entries, 8);
}

TEST(WhackScene, ALookWithoutItsSequencesIsReportedAtCreation)
{
    engine::Application app;
    engine::CaptureLog log;
    engine::GameObject& variant = engine::GameObject::Create("Mofli_x");
    auto& looks = variant.AddComponent<ActiveObjectSelector>();
    // One look for each state. The first holds three sequences, all named "up0", and the others a
    // single "peek", so there is both a count and a missing name to report.
    for (int i = 0; i < 5; ++i)
    {
        engine::GameObject& look = engine::GameObject::Create("Look");
        look.GetTransform().SetParent(&variant.GetTransform());
        auto& player = look.AddComponent<SequencialObjectController>();
        SequencialObject record;
        record.name = i == 0 ? "up0" : "peek";
        player.seqObjList.push_back(record);
        if (i == 0)
        {
            player.seqObjList.push_back(record);
            player.seqObjList.push_back(record);
        }
        looks.objArray.emplace_back(&look);
    }
    // Added last, when the looks and their sequences are in place and the log is listening,
    // because the check runs at creation.
    variant.AddComponent<WhackMofli>();
    int errors = 0;
    for (const auto& record : log.records)
        if (record.level == engine::LogLevel::Error)
        {
            ++errors;
            EXPECT_NE(record.message.find("Mofli_x"), std::string::npos) << record.message;
            EXPECT_NE(record.message.find("3 sequences"), std::string::npos) << record.message;
            EXPECT_NE(record.message.find("no \"watch\""), std::string::npos) << record.message;
        }
    // All the complaints about one variant must come in a single message, not one error for each
    // look.
    EXPECT_EQ(errors, 1);
}

TEST(WhackScene, TheHyperSceneAwardsItsStickerAndThePlainOneNone)
{
    {
        // The inner block ends this run before the plain scene loads, so the search below can't
        // find the hyper scene's checker.
        WhackRun run("Whack_hyper");
        auto* checker = engine::FindObjectOfType<ContentPlayChecker>();
        ASSERT_NE(checker, nullptr);
        EXPECT_EQ(checker->stickerType, StickerType::HYPER_WHACK);
        EXPECT_EQ(checker->stickerPackNo, 1);
        EXPECT_FLOAT_EQ(checker->getTime, 10.0f);
    }
    WhackRun run("Whack");
    EXPECT_EQ(engine::FindObjectOfType<ContentPlayChecker>(), nullptr);
}

TEST(WhackScene, TheToolBarHidesTheTitleAndBlackensTheMoflis)
{
    for (const char* level : LEVELS)
    {
        SCOPED_TRACE(level);
        WhackRun run(level);
        run.RunUntilPlaying();
        ToolMenu* menu = engine::FindObjectOfType<ToolMenu>();
        ASSERT_NE(menu, nullptr);
        auto* title = engine::FindObjectOfType<VyxContentTitleSprite>()->GetComponent<engine::SpriteRenderer>();
        menu->OnClickNameButton();
        EXPECT_FALSE(title->Enabled());
        menu->OnClickColorButton();
        run.app.Frame();
        WhackMofli& mofli = *run.Mofli(0);
        // The tint is read from the object that the current sequence is showing, so it must be
        // fetched after the frame has run.
        engine::GameObject* frame = mofli.Player(mofli.state)->curObj.Get();
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->GetComponent<engine::SpriteRenderer>()->color, engine::Color::Black());
    }
}
