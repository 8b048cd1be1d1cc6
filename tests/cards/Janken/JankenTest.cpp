/*
 * Plays games of Goo, Choki and Pa against the card's opponent and checks its states, sounds,
 * buttons and panels. A game goes from panel A through Start to the Janken call; a pressed hand
 * makes the opponent throw, which leaves it in an idle state until the result shows, and after a
 * win or a loss panel B leads back to Base. The opponent's hand hangs on a random draw, so tests
 * script the shared random source just before the press that uses it. Waiting times are counted in
 * frames, at 60 to the second.
 */
#include "cards/Janken/JankenButton.h"
#include "cards/Janken/JankenMain.h"
#include "cards/Janken/JankenMofli.h"
#include "cards/Janken/JankenMofliManager.h"
#include "engine/audio/AudioMixer.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "tests/cards/CardSceneRun.h"
#include "touch/sequence/SequencialObjectController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

using State = JankenMofli::State;
using Hand = enum JankenButton::Type;

// Gives the tests the scene's main object, its opponents and its hand buttons, together with
// helpers that press, wait and count sounds.
struct JankenRun : CardSceneRun
{
    JankenMain* main = nullptr;
    JankenMofliManager* manager = nullptr;
    std::vector<JankenButton*> buttons; // in hand order

    // Stops as soon as the card is playing, while the opponent is still introducing itself in
    // Speak. Tests about the introduction rely on no further frames being run here.
    JankenRun()
    {
        EXPECT_TRUE(loader.LoadScene("Janken"));
        EXPECT_TRUE(RunUntilPlaying());
        main = engine::FindObjectOfType<JankenMain>();
        manager = engine::FindObjectOfType<JankenMofliManager>();
        for (const auto& ref : main->_buttons)
            buttons.push_back(ref.Get());
    }
    // The random source is shared by the whole process, so scripted draws must not outlive the
    // test. A destructor also does this when an ASSERT leaves the test early.
    ~JankenRun() { engine::Random::Replace(nullptr); }

    // Asks the manager on every call, so after a switch it gives the new opponent, while a
    // reference taken earlier stays with the old one.
    JankenMofli& Mofli() const { return *manager->CurMofli(); }
    JankenButton& Button(Hand hand) const { return *buttons[static_cast<std::size_t>(hand)]; }
    void Press(Hand hand) { Tap(Button(hand).GetTransform().Position()); }
    // Lets frames run until the opponent reaches the state; the number of frames it took, or -1.
    int FramesUntil(State state, int limit = 1200)
    {
        // A frame runs before each look, so the answer is never 0, even when the state was already
        // reached. The usual limit of 1200 frames is 20 seconds.
        for (int i = 1; i <= limit; ++i)
        {
            app.Frame();
            if (Mofli().CurState() == state)
                return i;
        }
        return -1;
    }
    // Starts a game and waits for the first call for a hand.
    void StartGame()
    {
        // Calls the panel's handler directly, without a touch. A failed ASSERT here leaves only
        // this helper, and the test itself goes on.
        main->OnClickedFrontA();
        ASSERT_GT(FramesUntil(State::Janken), 0);
    }
    void StartGame(enum JankenMofli::Type type)
    {
        // Set before the game starts and only on the opponent now shown; the type decides the odds
        // of its throws.
        Mofli()._type = type;
        main->OnClickedFrontA();
        ASSERT_GT(FramesUntil(State::Janken), 0);
    }
    static void Script(std::vector<double> draws)
    {
        // Replaces the whole source, so draws left over from an earlier script are gone.
        engine::Random::Replace(std::make_unique<engine::ScriptedRandom>(std::move(draws)));
    }
    // A unit draw that picks r out of [0, 100), taken mid-bucket so that rounding cannot land in the one below.
    static double R(int r) { return (r + 0.5) / 100.0; }
    // Counts from a given place in the mixer's list, so a test can leave out what sounded before.
    // With 8 entries and from at 5, entries 5, 6 and 7 are compared.
    static int CountPlayed(const std::string& name, std::size_t from = 0)
    {
        const auto& played = engine::AudioMixer::Shared().Played();
        int count = 0;
        for (std::size_t i = from; i < played.size(); ++i)
            count += played[i].clip == name;
        return count;
    }
    // The length of the list now, to be handed to CountPlayed later as its starting place. It
    // hides the base's PlayedCount, which takes a clip name, so that one needs its class name in
    // front.
    static std::size_t PlayedCount() { return engine::AudioMixer::Shared().Played().size(); }
    bool Shown(const engine::Ref<engine::GameObject>& object) const { return object->ActiveInHierarchy(); }
};

} // namespace

TEST(JankenMofli, TheOpponentsHandFollowsItsOddsAndTheChildsHand)
{
    struct Case
    {
        enum JankenMofli::Type type;
        int r;
        State result; // the idle state the throw leaves the opponent in
    };
    // Each pair of r values sits on both sides of a limit. Easy loses below 90 and draws below 95,
    // Normal loses below 60 and draws below 80, Hard loses below 30 and draws below 60; from there
    // up the opponent wins.
    const Case cases[] = {
        {JankenMofli::Type::Easy, 89, State::LooseIdle},   {JankenMofli::Type::Easy, 90, State::DrawIdle},
        {JankenMofli::Type::Easy, 94, State::DrawIdle},    {JankenMofli::Type::Easy, 95, State::WinIdle},
        {JankenMofli::Type::Normal, 59, State::LooseIdle}, {JankenMofli::Type::Normal, 60, State::DrawIdle},
        {JankenMofli::Type::Normal, 79, State::DrawIdle},  {JankenMofli::Type::Normal, 80, State::WinIdle},
        {JankenMofli::Type::Hard, 29, State::LooseIdle},   {JankenMofli::Type::Hard, 30, State::DrawIdle},
        {JankenMofli::Type::Hard, 59, State::DrawIdle},    {JankenMofli::Type::Hard, 60, State::WinIdle},
    };
    // The opponent's hand by the child's hand (Goo, Choki, Pa) for each result.
    const char* const losing[] = {"Choki", "Pa", "Goo"};
    const char* const drawing[] = {"Goo", "Choki", "Pa"};
    const char* const winning[] = {"Pa", "Goo", "Choki"};
    JankenRun run;
    JankenMofli& mofli = run.Mofli();
    // The drawn r is read back from the log below, so logging has to be on.
    engine::Log::SetEnabled(true);
    engine::CaptureLog log;
    for (const Case& c : cases)
        for (int hand = 0; hand < 3; ++hand)
        {
            SCOPED_TRACE(std::string(engine::EnumToString(c.type)) + " r=" + std::to_string(c.r) +
                         " hand=" + std::to_string(hand));
            mofli._type = c.type;
            // The throw before left the opponent in an idle state, so it is put back to the call
            // for each of the 36 throws.
            mofli.ChangeState(State::Janken);
            // Scripted after the change of state, so that the throw is the next to ask for a draw.
            JankenRun::Script({JankenRun::R(c.r)});
            // Goes straight to the opponent and not through a button, so it does not matter which
            // hands are greyed.
            mofli.Janken(static_cast<Hand>(hand));
            EXPECT_EQ(mofli.CurState(), c.result);
            // For Hard with r=30 and hand 1 the result is DrawIdle, so drawing[1] expects Choki
            // against the child's Choki.
            const char* const* table = c.result == State::LooseIdle  ? losing
                                       : c.result == State::DrawIdle ? drawing
                                                                     : winning;
            EXPECT_EQ(mofli._soc->seqObjName, table[hand]);
            EXPECT_TRUE(log.Contains("r=" + std::to_string(c.r)));
        }
}

TEST(JankenMofli, AGameRunsOnItsTimersAndEndsByItself)
{
    JankenRun run;
    JankenMofli& mofli = run.Mofli();
    run.main->OnClickedFrontA();
    EXPECT_EQ(mofli.CurState(), State::Start);
    EXPECT_FALSE(run.Shown(run.main->_frontA));
    // 2.5 s are 150 frames; 151 with a margin of 1 accepts 150 to 152.
    EXPECT_NEAR(run.FramesUntil(State::Janken), 151, 1) << "2.5 s of the start call";
    const int call = run.FramesUntil(State::JankenIdle);
    EXPECT_GT(call, 20) << "the hand call plays to its end";
    EXPECT_NEAR(run.FramesUntil(State::Janken), 91, 1) << "the call repeats 1.5 s after it ends";

    // 0 lies below the losing limit of each type, the lowest being Hard's 30.
    JankenRun::Script({JankenRun::R(0)}); // Easy or not, the child wins
    run.Press(Hand::Pa);
    ASSERT_EQ(mofli.CurState(), State::LooseIdle);
    EXPECT_FALSE(run.Shown(run.main->_frontB));
    // Taken after the press, so the sounds of the throw itself are left out and only those that
    // come with the result are counted.
    const std::size_t before = JankenRun::PlayedCount();
    // The 2 stands for frames that had passed since the throw before counting began; together they
    // make the 120 frames of two seconds.
    EXPECT_NEAR(2 + run.FramesUntil(State::Loose), 121, 1) << "the result shows 2 s after the frame of the throw";
    EXPECT_TRUE(run.Shown(run.main->_frontB));
    EXPECT_EQ(JankenRun::CountPlayed("child_win", before), 1);
    EXPECT_EQ(JankenRun::CountPlayed("mofli_lose", before), 1);
    EXPECT_NEAR(run.FramesUntil(State::Base), 271, 1) << "panel B times out after 4.5 s";
    EXPECT_FALSE(run.Shown(run.main->_frontB));
    EXPECT_TRUE(run.Shown(run.main->_frontA));
    for (const JankenButton* button : run.buttons)
        EXPECT_TRUE(button->IsEnabled());
}

TEST(JankenMofli, AWinOfTheOpponentPlaysTheChildsLossAndPanelBEndsTheGameAtOnce)
{
    JankenRun run;
    JankenMofli& mofli = run.Mofli();
    run.StartGame();
    // 99 lies above the drawing limit of each type, the highest being Easy's 95, so the opponent
    // wins whatever its type.
    JankenRun::Script({JankenRun::R(99)});
    run.Press(Hand::Goo);
    ASSERT_EQ(mofli.CurState(), State::WinIdle);
    EXPECT_EQ(mofli._soc->seqObjName, "Pa");
    const std::size_t before = JankenRun::PlayedCount();
    ASSERT_GT(run.FramesUntil(State::Win), 0);
    EXPECT_EQ(JankenRun::CountPlayed("child_lose", before), 1);
    EXPECT_EQ(JankenRun::CountPlayed("mofli_win", before), 1);
    // Well before the panel's own 4.5 s are over, and no frames are waited for afterwards, so the
    // return to Base comes from the tap.
    run.Tap(run.main->_frontB->GetTransform().Position());
    EXPECT_EQ(mofli.CurState(), State::Base);
    EXPECT_FALSE(run.Shown(run.main->_frontB));
    EXPECT_TRUE(run.Shown(run.main->_frontA));
}

TEST(JankenMain, PressesOutsideTheCallsAreIgnored)
{
    JankenRun run;
    JankenMofli& mofli = run.Mofli();
    // Presses one hand and checks that state, number of throws and button colours stay as they
    // were. The colours matter because a press that was taken could grey the other hands without
    // any other sign.
    const auto pressIgnored = [&](const char* when)
    {
        SCOPED_TRACE(when);
        const State state = mofli.CurState();
        const int throws = mofli._playCount;
        run.Press(Hand::Choki);
        EXPECT_EQ(mofli.CurState(), state);
        EXPECT_EQ(mofli._playCount, throws);
        for (const JankenButton* button : run.buttons)
            EXPECT_EQ(button->_spriteRenderer->color, button->_defColor);
    };
    // The phases are tried in the order the card passes through them, beginning with the
    // introduction that is running when the scene starts to play.
    ASSERT_EQ(mofli.CurState(), State::Speak);
    pressIgnored("Speak");
    ASSERT_GT(run.FramesUntil(State::Base), 0);
    pressIgnored("Base");
    run.main->OnClickedFrontA();
    pressIgnored("Start");
    ASSERT_GT(run.FramesUntil(State::Janken), 0);
    JankenRun::Script({JankenRun::R(0)});
    run.Press(Hand::Goo);
    ASSERT_EQ(mofli.CurState(), State::LooseIdle);
    run.Press(Hand::Goo); // the chosen hand still answers touches, the opponent does not
    EXPECT_EQ(mofli.CurState(), State::LooseIdle);
    // The count stays at 1 through both later presses, the one while the result is awaited and the
    // one while it is shown.
    EXPECT_EQ(mofli._playCount, 1);
    ASSERT_GT(run.FramesUntil(State::Loose), 0);
    run.Press(Hand::Goo);
    EXPECT_EQ(mofli.CurState(), State::Loose);
    EXPECT_EQ(mofli._playCount, 1);
}

TEST(JankenMain, AfterADrawOnlyThePressedHandAnswersUntilTheDrawCall)
{
    JankenRun run;
    JankenMofli& mofli = run.Mofli();
    run.StartGame(JankenMofli::Type::Easy);
    // 92 is a draw only for Easy, whose range is 90 to 94; Normal and Hard would win with it,
    // which is why the type is set above.
    JankenRun::Script({JankenRun::R(92)});
    run.Press(Hand::Goo);
    ASSERT_EQ(mofli.CurState(), State::DrawIdle);
    EXPECT_EQ(run.Button(Hand::Choki)._spriteRenderer->color, run.Button(Hand::Choki)._deselectedColor);
    EXPECT_EQ(run.Button(Hand::Goo)._spriteRenderer->color, run.Button(Hand::Goo)._defColor);
    run.Press(Hand::Choki);
    EXPECT_EQ(mofli._playCount, 1) << "a greyed hand does not answer";
    run.Press(Hand::Goo);
    EXPECT_EQ(mofli._playCount, 2) << "the pressed hand throws again before the draw call";
    // Counted along with the throw, so the second throw was a draw as well.
    EXPECT_EQ(mofli._drawCount, 2);
    // Reaching Draw opens all three hands again, so the next throw may use another hand than the
    // one pressed before.
    ASSERT_GT(run.FramesUntil(State::Draw), 0);
    for (const JankenButton* button : run.buttons)
    {
        EXPECT_TRUE(button->IsEnabled());
        EXPECT_EQ(button->_spriteRenderer->color, button->_defColor);
    }
    JankenRun::Script({JankenRun::R(0)});
    run.Press(Hand::Pa);
    EXPECT_EQ(mofli.CurState(), State::LooseIdle);
    EXPECT_EQ(mofli._playCount, 3);
}

TEST(JankenMofli, TheFirstThrowCallsPonAndEveryThrowAfterADrawCallsSho)
{
    JankenRun run;
    run.StartGame(JankenMofli::Type::Easy);
    // Notes the list's length before the press, so the call made by the throw itself is counted.
    // Looking for both words shows that one replaces the other.
    const auto throwAndHear = [&](int r, Hand hand, const char* expected, const char* other)
    {
        SCOPED_TRACE(expected);
        const std::size_t before = JankenRun::PlayedCount();
        JankenRun::Script({JankenRun::R(r)});
        run.Press(hand);
        EXPECT_EQ(JankenRun::CountPlayed(expected, before), 1);
        EXPECT_EQ(JankenRun::CountPlayed(other, before), 0);
    };
    // 90 and 94 are the two ends of Easy's range for a draw.
    throwAndHear(90, Hand::Goo, "pon", "sho"); // a draw
    ASSERT_GT(run.FramesUntil(State::Draw), 0);
    throwAndHear(94, Hand::Choki, "sho", "pon"); // another draw
    ASSERT_GT(run.FramesUntil(State::Draw), 0);
    // This throw decides the game, yet it still follows a draw and so calls "sho".
    throwAndHear(0, Hand::Pa, "sho", "pon");
    // Closes the game right after the throw, without waiting for the result. The next game has to
    // begin with "pon" again, so the draws of this one must not carry over.
    run.main->OnClickedFrontB();
    run.main->OnClickedFrontA();
    ASSERT_GT(run.FramesUntil(State::Janken), 0);
    throwAndHear(0, Hand::Goo, "pon", "sho");
}

TEST(JankenMofliManager, ATapOnTheOpponentNeverPicksTheOneShown)
{
    JankenRun run;
    ASSERT_EQ(run.manager->_moflis.size(), 3u);
    ASSERT_EQ(run.manager->_curMofliIndex, 1) << "the second opponent comes first";
    struct Case
    {
        double draw; // over the two other opponents
        int expected;
    };
    // From 1: the others are 0 and 2; from 0: 1 and 2; from 2: 0 and 1.
    const Case cases[] = {{0.0, 0}, {0.0, 1}, {0.99, 2}, {0.0, 0}, {0.99, 2}, {0.99, 1}};
    // Each case starts from the opponent the last one left: 1, 0, 1, 2, 0, 2, 1. That covers all
    // six ways from one opponent to another.
    for (const Case& c : cases)
    {
        const int from = run.manager->_curMofliIndex;
        SCOPED_TRACE(std::to_string(from) + " draw " + std::to_string(c.draw));
        JankenRun::Script({c.draw});
        run.Tap(run.manager->GetTransform().Position());
        EXPECT_EQ(run.manager->_curMofliIndex, c.expected);
        // The index alone could change without the picture, so exactly one of the three objects
        // must be active too.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(run.manager->_moflis[static_cast<std::size_t>(i)]->GetGameObject().ActiveSelf(), i == c.expected);
    }
}

TEST(JankenMofliManager, SwitchingDuringTheIntroductionLeavesTheNewOpponentSilentInBase)
{
    JankenRun run;
    ASSERT_EQ(run.Mofli().CurState(), State::Speak);
    const std::size_t before = JankenRun::PlayedCount();
    // From opponent 1 the others are 0 and 2, and a draw of 0.0 takes the first.
    JankenRun::Script({0.0});
    run.Tap(run.manager->GetTransform().Position());
    // Fetched after the tap, because the manager answers with the opponent now shown.
    JankenMofli& next = run.Mofli();
    EXPECT_EQ(run.manager->_curMofliIndex, 0);
    // Half a second in which a greeting started by mistake would show up in the list of sounds.
    run.app.RunFrames(30);
    EXPECT_EQ(next.CurState(), State::Base);
    EXPECT_EQ(next._soc->seqObjName, "Base");
    EXPECT_FALSE(next._speakHandle.has_value());
    EXPECT_EQ(JankenRun::PlayedCount(), before) << "nothing new sounds";
}

TEST(JankenMofliManager, TapsOnTheOpponentAreOffDuringAGame)
{
    JankenRun run;
    run.StartGame();
    run.Tap(run.manager->GetTransform().Position());
    EXPECT_EQ(run.manager->_curMofliIndex, 1);
    run.main->OnClickedFrontB();
    // The same tap works once the game is closed, which shows that the one before was refused and
    // did not simply miss.
    JankenRun::Script({0.0});
    run.Tap(run.manager->GetTransform().Position());
    EXPECT_EQ(run.manager->_curMofliIndex, 0);
}

TEST(JankenMofliManager, ASingleOpponentIsAnErrorAndIsShown)
{
    JankenRun run;
    engine::CaptureLog log;
    // The index is still 1 and now points past the only entry, so Setup has to bring it back to 0.
    run.manager->_moflis.resize(1);
    run.manager->Setup({}, {}, {});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "at least two opponents"));
    EXPECT_EQ(run.manager->_curMofliIndex, 0);
    EXPECT_EQ(run.Mofli().CurState(), State::Base);
    // There is no other opponent to draw, so the tap has to leave the index alone.
    run.Tap(run.manager->GetTransform().Position());
    EXPECT_EQ(run.manager->_curMofliIndex, 0);
}
