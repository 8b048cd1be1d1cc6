/*
 * Checks what the buttons of the Button card do together: the blast set off by three held buttons,
 * the roulette's sweep over the board, the catcher that covers the board meanwhile, and the
 * routing of touches. The manager keeps one count of pressed buttons, raised by a Down and lowered
 * by an Up, and the blast starts when it reaches three. Tests press buttons through ButtonRun,
 * then run frames and compare poses, highlights, played sounds and times. Random draws are
 * scripted before the press that uses them, so a sweep's winner is known in advance.
 */
#include "engine/input/Input.h"
#include "engine/runtime/Routine.h"
#include "tests/cards/Button/ButtonRun.h"
#include "tests/cards/CardToolBar.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

// The game times at which something first changed while frames ran.
struct Timeline
{
    // Holds switches from off to on, not frames spent lit, so a highlight that stays on for
    // several frames adds one entry.
    std::vector<double> flashOn; // every frame that turned the first button's highlight on
    // Here and below, -1 means not seen yet. Game time is never negative, so the test for < 0 lets
    // the first sighting in and keeps later frames from overwriting it.
    double explodeSound = -1.0;
    double blastedPoses = -1.0;
    double voice = -1.0;
    double end = -1.0;
};

Timeline RecordBlast(ButtonRun& run, float seconds)
{
    Timeline t;
    // Starts from the present state, so a highlight that is already on is not recorded as a new
    // flash.
    bool shown = ButtonRun::Flashing("BusStop");
    // Turns seconds into frames at 60 a second: 7.5 seconds run 450 frames. Times are read after
    // each frame, so an event is seen at most one frame late.
    for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i)
    {
        run.app.Frame();
        const double now = engine::Time::time();
        const bool flash = ButtonRun::Flashing("BusStop");
        if (flash && !shown)
            t.flashOn.push_back(now);
        shown = flash;
        if (t.explodeSound < 0 && CardSceneRun::PlayedCount("explode") > 0)
            t.explodeSound = now;
        // Both the button and the Mofli must show their blasted pose in the same frame, so the
        // time stands for the whole board changing and not for the first button to do so.
        if (t.blastedPoses < 0 && ButtonRun::Pose("BusStop") == "bus-bus_bom" && ButtonRun::Pose("Mofli") == "bom")
            t.blastedPoses = now;
        if (t.voice < 0 && CardSceneRun::PlayedCount("voice_en") > 0)
            t.voice = now;
        if (t.end < 0 && !run.manager->IsExploding)
            t.end = now;
    }
    return t;
}

} // namespace

// The third press starts the blast before its button can react. So no chime is heard, the
// Interphone keeps its rest pose, and the two held buttons lose their switched-on poses although
// their fingers are still down.
TEST(ButtonButtonManager, TwoButtonsHeldAndAThirdPressedBlowUpTheBoardAndTheThirdShowsNoGag)
{
    ButtonRun run;
    engine::CaptureLog log;
    run.Down(0, "BusStop");
    run.Down(1, "Toilet");
    EXPECT_EQ(ButtonRun::Pose("BusStop"), "bus-bus_on");
    EXPECT_EQ(ButtonRun::Pose("Toilet"), "toile-toile_on");
    EXPECT_FALSE(run.manager->IsExploding);
    run.Down(2, "Interphone");
    EXPECT_TRUE(run.manager->IsExploding);
    EXPECT_TRUE(ButtonRun::CatcherActive());
    EXPECT_EQ(CardSceneRun::PlayedCount("chime"), 0) << "the third button's own sound";
    EXPECT_EQ(ButtonRun::Pose("Interphone"), "inter-inter_normal");
    EXPECT_EQ(ButtonRun::Pose("BusStop"), "bus-bus_normal") << "the blast puts every button to rest first";
    EXPECT_EQ(ButtonRun::Pose("Toilet"), "toile-toile_off");
    CardSceneRun::ExpectNoErrors(log);
}

TEST(ButtonButtonManager, OneFingerPressingThreeButtonsInTurnNeverBlowsUpTheBoard)
{
    ButtonRun run;
    for (const char* name : {"BusStop", "Calculator", "Interphone"})
    {
        // Press is a Down and an Up, so the count goes from 0 to 1 and back for each button. It
        // never gets near three, and the third button plays its gag as usual.
        run.Press(name, 0);
        EXPECT_EQ(run.manager->curTouchButtonCount, 0) << name;
    }
    EXPECT_FALSE(run.manager->IsExploding);
    EXPECT_FALSE(ButtonRun::CatcherActive());
    EXPECT_EQ(ButtonRun::Pose("Interphone"), "inter-inter_on");
    EXPECT_EQ(CardSceneRun::PlayedCount("chime"), 1);
}

TEST(ButtonButtonManager, TheBlastBlinksTenTimesThenBlowsUpSpeaksAndEndsWithTheCatcherStillOver)
{
    ButtonRun run;
    engine::CaptureLog log;
    run.Down(0, "BusStop");
    run.Down(1, "Calculator");
    run.Down(2, "Lamp");
    const double pressed = engine::Time::time();
    ASSERT_TRUE(run.manager->IsExploding);
    EXPECT_EQ(CardSceneRun::PlayedCount("blink"), 1);
    // Read before more frames run, because the first blink is already showing and RecordBlast
    // leaves it out.
    const bool flashedAtPress = ButtonRun::Flashing("BusStop");
    const Timeline t = RecordBlast(run, 7.5f);

    const double frame = ButtonRun::FRAME + 1e-6;
    ASSERT_TRUE(flashedAtPress);
    ASSERT_EQ(t.flashOn.size(), 9u) << "the first of the ten blinks shows at the press";
    // Blinks come 0.3 seconds apart, and index 0 is the second one: i = 0 is due at 0.3 and i = 8,
    // the tenth blink, at 2.7.
    for (std::size_t i = 0; i < t.flashOn.size(); ++i)
        EXPECT_NEAR(t.flashOn[i] - pressed, 0.3 * static_cast<double>(i + 1), frame) << "blink " << i + 2;
    // The explosion follows the last blink by half an interval: 9 * 0.3 + 0.15 = 2.85. The voice
    // comes 2 seconds later and the end 2 seconds after that. The 7.5 seconds recorded leave a
    // margin past 6.85.
    EXPECT_NEAR(t.explodeSound - pressed, 2.85, frame);
    EXPECT_NEAR(t.blastedPoses - pressed, 2.85, frame);
    EXPECT_NEAR(t.voice - pressed, 4.85, frame);
    EXPECT_NEAR(t.end - pressed, 6.85, frame);
    for (const std::string& name : ButtonRun::BOARD)
        EXPECT_FALSE(ButtonRun::Flashing(name)) << name;
    EXPECT_EQ(ButtonRun::Pose("Lamp"), "dento-dento_bom");
    EXPECT_EQ(ButtonRun::Pose("TrafficLight"), "shingo-shingo_bom");
    EXPECT_TRUE(ButtonRun::CatcherActive()) << "the blasted board waits for a tap";
    // The three fingers have not been lifted; the blast itself sets the count to 0.
    EXPECT_EQ(run.manager->curTouchButtonCount, 0);
    EXPECT_TRUE(ButtonRun::Object("Blast").FindChild("Clear")->ActiveSelf()) << "the blast cloud has cleared";
    CardSceneRun::ExpectNoErrors(log);
}

TEST(ButtonButtonManager, ASecondBlastOrATapOnTheCatcherDuringABlastChangesNothingTheFirstTapAfterItResetsTheBoard)
{
    ButtonRun run;
    run.manager->Explode();
    run.RunSeconds(1.0f);
    // The handle identifies the running routine. If the second call started another, the handle
    // would differ and the blink sound would be counted twice.
    const engine::RoutineHandle blast = run.manager->explodeCoroutine;
    run.manager->Explode();
    EXPECT_EQ(run.manager->explodeCoroutine, blast);
    EXPECT_EQ(CardSceneRun::PlayedCount("blink"), 1);
    // Brings the blast to about 3.5 seconds, past the explosion at 2.85 but before the end at
    // 6.85. The tap therefore meets a board that is already blasted and must stay so.
    run.RunSeconds(2.5f);
    run.Tap(ButtonRun::CatcherAt());
    EXPECT_TRUE(ButtonRun::CatcherActive()) << "a tap during the blast";
    EXPECT_EQ(ButtonRun::Pose("BusStop"), "bus-bus_bom");
    run.RunSeconds(3.5f);
    ASSERT_FALSE(run.manager->IsExploding);

    // Aimed at the Toilet, but the catcher lies over the board and gets the touch. It takes one
    // tap to reset and a second one to reach a button.
    run.Press("Toilet");
    EXPECT_EQ(ButtonRun::Pose("Toilet"), "toile-toile_off") << "the catcher takes the touch and resets the board";
    EXPECT_EQ(CardSceneRun::PlayedCount("flush"), 0);
    EXPECT_FALSE(ButtonRun::CatcherActive());
    for (const std::string& name : ButtonRun::BOARD)
        EXPECT_EQ(ButtonRun::Pose(name).find("bom"), std::string::npos) << name;
    EXPECT_EQ(ButtonRun::Pose("Mofli"), "normal");
    run.Press("Toilet");
    EXPECT_EQ(ButtonRun::Pose("Toilet"), "toile-toile_on") << "the board answers again";
}

TEST(ButtonButtonManager, AFingerHeldThroughTheBlastAndLiftedAfterItTakesTheCountBelowZero)
{
    ButtonRun run;
    run.Down(0, "BusStop");
    run.Down(1, "Calculator");
    run.Down(2, "Interphone");
    run.RunSeconds(7.0f);
    ASSERT_FALSE(run.manager->IsExploding);
    EXPECT_EQ(run.manager->curTouchButtonCount, 0);
    run.Up(0, "BusStop");
    run.Up(1, "Calculator");
    run.Up(2, "Interphone");
    // The blast had already set the count to 0, and each of the three lifts still takes 1 off: 0 -
    // 3 = -3.
    EXPECT_EQ(run.manager->curTouchButtonCount, -3);
    run.Tap(ButtonRun::CatcherAt());
    // The tap reset the poses but not the count. Starting from -3, three presses do not bring it
    // up to three.
    run.Down(0, "BusStop");
    run.Down(1, "Calculator");
    run.Down(2, "Interphone");
    EXPECT_FALSE(run.manager->IsExploding) << "three fingers no longer blow it up";
}

TEST(ButtonButtonManager, TheEKeySwitchesOnTheFirstTwoButtonsAndBlowsUpTheBoardAtTheThird)
{
    ButtonRun run;
    engine::Input::InjectKey("e", true);
    run.app.Frame();
    // The key is down for a single frame, which is enough to go through the whole board.
    engine::Input::InjectKey("e", false);
    EXPECT_TRUE(run.manager->IsExploding);
    EXPECT_EQ(CardSceneRun::PlayedCount("bus_en"), 1);
    EXPECT_EQ(CardSceneRun::PlayedCount("beep_"), 1);
    EXPECT_EQ(CardSceneRun::PlayedCount("chime"), 0);
    // All eight buttons count, although the blast starts at the third. Only the first two, BusStop
    // and Calculator, are heard. The key has no release to lower the count again, so it stays at 8
    // until the blast ends.
    EXPECT_EQ(run.manager->curTouchButtonCount, 8);
    run.RunSeconds(7.0f);
    EXPECT_EQ(run.manager->curTouchButtonCount, 0) << "the blast sets the count back";
}

TEST(ButtonButtonManager, TheScenePassesEachFingersEventToTheButtonsHandlers)
{
    ButtonRun run;
    auto& trigger = ButtonRun::Get<engine::EventTrigger>("Calculator");
    ASSERT_EQ(trigger.triggers.size(), 2u);
    for (const auto& entry : trigger.triggers)
    {
        ASSERT_EQ(entry.callback.bound.size(), 1u);
        // A dynamic binding hands the handler the event that was raised, not a fixed argument
        // stored in the scene.
        EXPECT_TRUE(entry.callback.bound[0].dynamic);
        EXPECT_EQ(entry.callback.bound[0].target.Get(), &ButtonRun::Get<ButtonCalculatorButton>("Calculator"));
    }
    EXPECT_EQ(trigger.triggers[0].callback.bound[0].operation, "OnTouchBegan");
    EXPECT_EQ(trigger.triggers[1].callback.bound[0].operation, "OnTouchEnd");

    // Keeps copies of the events, so they can be compared after the touch has been handled. The
    // ASSERT inside the listener leaves the listener only, not the test.
    std::vector<engine::PointerEventData> heard;
    trigger.Entry(engine::PointerEventKind::Down)
        .listeners.AddListener(
            [&](engine::PointerEventData* e)
            {
                ASSERT_NE(e, nullptr);
                heard.push_back(*e);
            });
    // Fingers 3 and 4 show that the handlers do not depend on numbering from 0. The listener hangs
    // on the Calculator, so the BusStop's Down must not appear in heard.
    run.Down(3, "BusStop");
    run.Down(4, "Calculator");
    EXPECT_EQ(run.manager->curTouchButtonCount, 2) << "each Down reached OnTouchBegan";
    EXPECT_EQ(ButtonRun::Pose("Calculator"), "dentaku-dentaku_on");
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_NEAR(heard[0].position.x, CardSceneRun::Pixel(ButtonRun::At("Calculator")).x, 0.5f);
    run.Up(4, "Calculator");
    EXPECT_EQ(run.manager->curTouchButtonCount, 1) << "the Up reached OnTouchEnd";
    run.Up(3, "BusStop");
    EXPECT_EQ(run.manager->curTouchButtonCount, 0);
}

TEST(ButtonButtonManager, TheSweepHopsNineTimesFlashesFiveAndSwitchesOnTheWinnerAfterOnePointNineSevenSeconds)
{
    ButtonRun run;
    engine::CaptureLog log;
    // The winner is (start + 9) % 8 in board order: (5 + 9) % 8 = 6, the Toilet.
    ButtonRun::ScriptDraws({5}, 8); // starts on the Mofli, so the toilet wins
    run.Press("Roulette");
    // Press runs one frame for the Down and one for the Up, and the sweep starts in the first.
    const double pressed = engine::Time::time() - ButtonRun::FRAME; // the Down's frame
    EXPECT_TRUE(run.manager->IsRouletting);
    EXPECT_TRUE(ButtonRun::CatcherActive());
    EXPECT_EQ(ButtonRun::Pose("Roulette"), "rou-rou_on");
    EXPECT_TRUE(ButtonRun::Flashing("Mofli"));

    int hops = 0;
    int lit = 5;
    int winnerFlashes = 0;
    bool toiletShown = false;
    double switchedOn = -1.0;
    // 150 frames are 2.5 seconds, enough for the 1.97 the sweep takes, and they end the loop if
    // the winner never switches on.
    for (int i = 0; i < 150 && switchedOn < 0; ++i)
    {
        run.app.Frame();
        // A lit button other than the last one seen is a hop. The modulo carries the walk from the
        // last button, 7, back to 0.
        for (int b = 0; b < 8; ++b)
            if (b != lit && ButtonRun::Flashing(ButtonRun::BOARD[static_cast<std::size_t>(b)]))
            {
                EXPECT_EQ(b, (lit + 1) % 8) << "the highlight walks in board order";
                lit = b;
                ++hops;
            }
        const bool toilet = ButtonRun::Flashing("Toilet");
        // The sweep starts at 5, so its first hop already lights the Toilet. Waiting for hops == 9
        // leaves that pass out and counts only the flashes from the final stop on.
        if (hops == 9 && toilet && !toiletShown)
            ++winnerFlashes;
        toiletShown = toilet;
        if (ButtonRun::Pose("Toilet") == "toile-toile_on")
            switchedOn = engine::Time::time();
    }
    EXPECT_EQ(hops, 9);
    EXPECT_EQ(winnerFlashes, 5) << "its first flash is the hop's own";
    EXPECT_NEAR(switchedOn - pressed, 1.97, ButtonRun::FRAME + 1e-6);
    EXPECT_FALSE(ButtonRun::CatcherActive());
    EXPECT_FALSE(ButtonRun::Flashing("Toilet"));
    EXPECT_EQ(CardSceneRun::PlayedCount("flush"), 1);
    // The roulette lets go one frame after the winner has switched on.
    run.app.Frame();
    EXPECT_FALSE(run.manager->IsRouletting);
    EXPECT_EQ(ButtonRun::Pose("Roulette"), "rou-rou_normal");
    CardSceneRun::ExpectNoErrors(log);
}

TEST(ButtonButtonManager, ATapOnTheCatcherDuringASweepChangesNothing)
{
    ButtonRun run;
    ButtonRun::ScriptDraws({0}, 8);
    run.Press("Roulette");
    run.RunSeconds(0.5f);
    run.Tap(ButtonRun::CatcherAt());
    EXPECT_TRUE(run.manager->IsRouletting);
    EXPECT_TRUE(ButtonRun::CatcherActive());
    EXPECT_EQ(ButtonRun::Pose("Roulette"), "rou-rou_on");
}

TEST(ButtonButtonManager, ASweepStoppingOnTheRouletteStartsANewSweep)
{
    ButtonRun run;
    engine::CaptureLog log;
    // (3 + 9) % 8 = 4 is the Roulette, which switches itself on and draws again. (6 + 9) % 8 = 7
    // is the TrafficLight, where the second sweep stops.
    ButtonRun::ScriptDraws({3, 6}, 8); // the lamp first, so the roulette wins; then from the toilet
    run.Press("Roulette");
    // Each sweep takes 1.97 seconds, so 2 seconds end just after the first one, with the second
    // under way.
    run.RunSeconds(2.0f);
    EXPECT_TRUE(run.manager->IsRouletting) << "a second sweep";
    EXPECT_TRUE(ButtonRun::CatcherActive());
    EXPECT_EQ(ButtonRun::Pose("Roulette"), "rou-rou_on");
    EXPECT_EQ(CardSceneRun::PlayedCount("spin"), 2);
    run.RunSeconds(2.0f);
    EXPECT_FALSE(run.manager->IsRouletting);
    EXPECT_EQ(ButtonRun::Pose("TrafficLight"), "shingo-shingo_on") << "the second sweep's winner";
    CardSceneRun::ExpectNoErrors(log);
}

TEST(ButtonButtonManager, ASweepStoppingOnTheLampSwitchesOnItsTopAndOneOnTheMofliPlaysItsWholeReaction)
{
    {
        // Each half has its own run in its own scope, so the first scene is gone before the second
        // loads. Here (2 + 9) % 8 = 3 is the Lamp.
        ButtonRun run;
        ButtonRun::ScriptDraws({2}, 8);
        run.Press("Roulette");
        run.RunSeconds(2.0f);
        EXPECT_EQ(ButtonRun::Pose("Lamp"), "dento-dento_ue_on");
        EXPECT_TRUE(ButtonRun::Get<ButtonLampButton>("Lamp").IsDark);
        EXPECT_TRUE(ButtonRun::Object("Dark").ActiveSelf());
    }
    {
        ButtonRun run;
        // (4 + 9) % 8 = 5 stops on the Mofli. The second draw, 0, then picks its voice,
        // mofli_en_0, which goes with reactionA.
        ButtonRun::ScriptDraws({4, 0}, 8);
        run.Press("Roulette");
        run.RunSeconds(2.0f);
        EXPECT_EQ(ButtonRun::Pose("Mofli"), "on");
        EXPECT_EQ(CardSceneRun::PlayedCount("squeak"), 1);
        EXPECT_GT(run.RunUntil([] { return CardSceneRun::PlayedCount("mofli_en_0") > 0; }, 2.0f), 0.0);
        EXPECT_EQ(ButtonRun::Pose("Mofli"), "reactionA");
        run.RunSeconds(3.1f);
        EXPECT_EQ(ButtonRun::Pose("Mofli"), "normal");
        EXPECT_FALSE(ButtonRun::Get<ButtonMofliButton>("Mofli").IsPlaying);
    }
}

TEST(ButtonCard, TheToolBarsNameButtonHidesTheTitleAndItsColourButtonBlackensTheButtons)
{
    ButtonRun run;
    std::vector<std::string> paths;
    for (const std::string& name : ButtonRun::BOARD)
        paths.push_back("Board/" + name);
    ExpectNameAndColourButtonsAct(run, paths);
}
