/*
 * Checks the buttons of the Button card one by one: the poses they share as a family, then the
 * timed gag that sets each apart. Some tests press through ButtonRun like a finger; others call a
 * button's own methods to skip the touch and its count. The gags are routines that go on over many
 * frames, so much of the checking is about order: what a second press, a reset or a blast does to
 * a routine already under way. Game times are compared with a tolerance of one frame.
 */
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "tests/cards/Button/ButtonRun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// Poses are named as ButtonRun::Pose returns them. They follow no common pattern: the Toilet rests
// in an "off" pose and the Mofli's names have no prefix, so each is spelled out in the table.
struct Poses
{
    std::string button;
    std::string on;
    std::string rest;
    std::string blasted;
};

// Finds the button through its base class, so one loop can drive all kinds. It dereferences the
// result at once and needs an object that has such a component.
ButtonButtonBase& Base(const std::string& name)
{
    return *ButtonRun::Object(name).GetComponent<ButtonButtonBase>();
}

} // namespace

TEST(ButtonButtons, EachButtonShowsItsSwitchedOnBlastedAndRestPoses)
{
    const std::vector<Poses> table = {
        {"BusStop", "bus-bus_on", "bus-bus_normal", "bus-bus_bom"},
        {"Calculator", "dentaku-dentaku_on", "dentaku-dentaku_normal", "dentaku-dentaku_bom"},
        {"Interphone", "inter-inter_on", "inter-inter_normal", "inter-inter_bom"},
        {"Lamp", "dento-dento_ue_on", "dento-dento_normal", "dento-dento_bom"},
        {"Mofli", "on", "normal", "bom"},
        {"Toilet", "toile-toile_on", "toile-toile_off", "toile-toile_bom"},
        {"TrafficLight", "shingo-shingo_on", "shingo-shingo_normal", "shingo-shingo_bom"},
        {"Roulette", "rou-rou_on", "rou-rou_normal", "rou-rou_bom"}, // last: its sweep walks on after the reset
    };
    ButtonRun run;
    engine::CaptureLog log;
    for (const Poses& poses : table)
    {
        EXPECT_EQ(ButtonRun::Pose(poses.button), poses.rest) << poses.button << " at the start";
        // Called directly rather than pressed, so no touch count builds up and the manager does
        // not start a blast midway through the table.
        Base(poses.button).SwitchOn();
        EXPECT_EQ(ButtonRun::Pose(poses.button), poses.on) << poses.button;
        Base(poses.button).Explode();
        EXPECT_EQ(ButtonRun::Pose(poses.button), poses.blasted) << poses.button;
        Base(poses.button).Reset();
        EXPECT_EQ(ButtonRun::Pose(poses.button), poses.rest) << poses.button;
        // The gag begun by SwitchOn would change the pose again if Reset only swapped the picture.
        // Running on for 0.2 seconds gives a leftover routine time to show itself.
        run.RunSeconds(0.2f);
        EXPECT_EQ(ButtonRun::Pose(poses.button), poses.rest) << poses.button << ": its routines stopped";
        EXPECT_FALSE(ButtonRun::Flashing(poses.button)) << poses.button;
        Base(poses.button).SetFlashImage(true);
        EXPECT_TRUE(ButtonRun::Flashing(poses.button)) << poses.button;
        Base(poses.button).SetFlashImage(false);
    }
    CardSceneRun::ExpectNoErrors(log);
}

TEST(ButtonButtons, ThePressedButtonsGagsPlayTheirSoundsAndComeBackToRest)
{
    ButtonRun run;
    engine::CaptureLog log;
    // Each finger lifts before the next press, so the count stays below three and the three gags
    // run side by side.
    run.Press("BusStop");
    run.Press("TrafficLight");
    run.Press("Interphone");
    EXPECT_EQ(CardSceneRun::PlayedCount("bus_en"), 1);
    EXPECT_EQ(CardSceneRun::PlayedCount("song_en_"), 1);
    EXPECT_EQ(CardSceneRun::PlayedCount("chime"), 1);
    // A positive result is the game time at which the condition held. Each limit starts when the
    // wait before it ends, so the Interphone, which has the longest gag, also gets the time spent
    // on the other two.
    EXPECT_GT(run.RunUntil([] { return ButtonRun::Pose("BusStop") == "bus-bus_normal"; }, 4.0f), 0.0);
    EXPECT_GT(run.RunUntil([] { return ButtonRun::Pose("TrafficLight") == "shingo-shingo_normal"; }, 5.0f), 0.0);
    EXPECT_GT(run.RunUntil([] { return ButtonRun::Pose("Interphone") == "inter-inter_normal"; }, 9.0f), 0.0);
    EXPECT_EQ(CardSceneRun::PlayedCount("inter_a_en"), 1);
    EXPECT_EQ(CardSceneRun::PlayedCount("inter_b_en_"), 1);
    CardSceneRun::ExpectNoErrors(log);
}

// The presses fall at about 0, 2 and 4 seconds, inside the five-second window opened by the first.
// The third speaks and closes the window, so the next press counts as 1 again, and two quick ones
// after it speak a second time.
TEST(ButtonToiletButton, ThreePressesWithinFiveSecondsSpeakOnTheThirdAndTheFourthOpensANewWindow)
{
    ButtonRun run;
    auto& toilet = ButtonRun::Get<ButtonToiletButton>("Toilet");
    run.Press("Toilet");
    run.RunSeconds(2.0f);
    run.Press("Toilet");
    EXPECT_EQ(CardSceneRun::PlayedCount("toilet_voice_en"), 0);
    run.RunSeconds(2.0f);
    run.Press("Toilet");
    EXPECT_EQ(CardSceneRun::PlayedCount("toilet_voice_en"), 1) << "the third press within five seconds speaks";
    EXPECT_FALSE(toilet.timeCountCoroutine);
    run.Press("Toilet");
    EXPECT_EQ(toilet.touchCount, 1) << "the fourth opens a new window";
    EXPECT_TRUE(toilet.timeCountCoroutine);
    run.Press("Toilet");
    run.Press("Toilet");
    EXPECT_EQ(CardSceneRun::PlayedCount("toilet_voice_en"), 2);
    // Every press flushes, whether it speaks or not: three in the first window and three in the
    // second.
    EXPECT_EQ(CardSceneRun::PlayedCount("flush"), 6);
}

TEST(ButtonToiletButton, PressesMoreThanFiveSecondsApartNeverSpeak)
{
    ButtonRun run;
    for (int i = 0; i < 4; ++i)
    {
        run.Press("Toilet");
        EXPECT_EQ(ButtonRun::Get<ButtonToiletButton>("Toilet").touchCount, 1) << "press " << i;
        // 5.2 seconds outlast the window, so the count falls back and each press finds itself the
        // first.
        run.RunSeconds(5.2f);
    }
    EXPECT_EQ(CardSceneRun::PlayedCount("toilet_voice_en"), 0);
    EXPECT_EQ(ButtonRun::Pose("Toilet"), "toile-toile_off") << "each flush ends in the rest pose";
}

TEST(ButtonToiletButton, AfterAResetNoEarlierPressesWaitShowsTheRestPose)
{
    ButtonRun run;
    auto& toilet = ButtonRun::Get<ButtonToiletButton>("Toilet");
    run.Press("Toilet");
    run.RunSeconds(0.2f);
    // The second press comes while the first one's wait is still running, so there may be two
    // waits for Reset to stop.
    run.Press("Toilet");
    toilet.Reset();
    EXPECT_EQ(toilet.touchCount, 0);
    EXPECT_FALSE(toilet.isRunningTimeCountCoroutine);
    // The blasted pose makes a surviving wait visible: it would put toile_off over it within these
    // 2 seconds. With the rest pose showing, the same mistake could not be seen.
    toilet.Explode();
    run.RunSeconds(2.0f);
    EXPECT_EQ(ButtonRun::Pose("Toilet"), "toile-toile_bom");
}

TEST(ButtonLampButton, TopThenUnderWithinASecondBringsTheLightBackAtOnceWhileTheDarknessStillSpeaksAndEnds)
{
    ButtonRun run;
    auto& lamp = ButtonRun::Get<ButtonLampButton>("Lamp");
    engine::GameObject& dark = ButtonRun::Object("Dark");
    // The handlers are called directly with no event, so no frame passes and the time read next is
    // the exact start of the darkness.
    lamp.OnTouchTopButton(nullptr);
    const double top = engine::Time::time();
    EXPECT_TRUE(dark.ActiveSelf());
    EXPECT_TRUE(lamp.IsDark);
    EXPECT_EQ(ButtonRun::Pose("Lamp"), "dento-dento_ue_on");
    run.RunSeconds(0.5f);
    lamp.OnTouchUnderButton(nullptr);
    EXPECT_FALSE(dark.ActiveSelf()) << "the light comes back at once";
    EXPECT_FALSE(lamp.IsDark);
    EXPECT_EQ(ButtonRun::Pose("Lamp"), "dento-dento_shita_on");
    // The under switch turns the light on but leaves the routine of the top switch running. Its
    // voice is still due 1 second after the top press, half a second from here, and its rest pose
    // 5 seconds after the voice.
    const double voice = run.RunUntil([] { return CardSceneRun::PlayedCount("lamp_en_") > 0; }, 2.0f);
    EXPECT_NEAR(voice - top, 1.0, ButtonRun::FRAME + 1e-6);
    EXPECT_EQ(ButtonRun::Pose("Lamp"), "dento-dento_shita_on");
    const double rest = run.RunUntil([] { return ButtonRun::Pose("Lamp") == "dento-dento_normal"; }, 6.0f);
    EXPECT_NEAR(rest - voice, 5.0, ButtonRun::FRAME + 1e-6);
    // The handlers raise the count themselves, and no matching release was called.
    EXPECT_EQ(run.manager->curTouchButtonCount, 2) << "two presses, no release";
}

TEST(ButtonLampButton, APressSwellsTheLampWhichSpringsBackThroughTheDampedStep)
{
    ButtonRun run;
    auto& lamp = ButtonRun::Get<ButtonLampButton>("Lamp");
    engine::Transform& transform = lamp.GetTransform();
    run.Down(1, "Lamp");
    run.Up(1, "Lamp");
    EXPECT_EQ(ButtonRun::Pose("Lamp"), "dento-dento_normal") << "the under switch rests on release";
    // Physics steps since the press: follow each new size against the spring's own step.
    float x = 1.1f;
    float velocity = 0.0f;
    std::vector<float> expected;
    for (int i = 0; i < 3; ++i)
    {
        // The pull toward 1 is added to the speed, and the sum is damped. From 1.1 the first step
        // gives (0 - 0.1 * 0.3) * 0.8 = -0.024, so x becomes 1.076. The next two give about 1.0386
        // and 0.9994, so the size slips just below 1 before it settles.
        velocity = (velocity + (1.0f - x) * 0.3f) * 0.8f;
        x += velocity;
        expected.push_back(x);
    }
    // The press and release have already run frames, so size and speed are set back to the start
    // of the calculation above.
    lamp.GetTransform().SetLocalScale(glm::vec3(1.1f));
    lamp.scaleVel = 0.0f;
    std::vector<float> seen;
    for (int i = 0; i < 20 && seen.size() < expected.size(); ++i)
    {
        const float before = transform.LocalScale().x;
        run.app.Frame();
        // Physics steps are 0.02 seconds apart and frames come 60 a second, so some frames hold no
        // step and leave the size as it was. Only changes are collected, and a frame never holds
        // two steps.
        if (transform.LocalScale().x != before)
        {
            seen.push_back(transform.LocalScale().x);
            EXPECT_EQ(transform.LocalScale().y, transform.LocalScale().x);
            EXPECT_EQ(transform.LocalScale().z, 1.0f);
        }
    }
    ASSERT_EQ(seen.size(), expected.size());
    for (std::size_t i = 0; i < seen.size(); ++i)
        EXPECT_NEAR(seen[i], expected[i], 1e-5f) << "step " << i + 1;
    run.RunSeconds(3.0f);
    // Compared exactly: the spring has to land on 1 with no speed left, not merely come close.
    EXPECT_EQ(transform.LocalScale(), glm::vec3(1.0f));
    EXPECT_EQ(lamp.scaleVel, 0.0f);
}

TEST(ButtonMofliButton, TheVoiceIndexPicksReactionAReactionBWithATurnOrTheVoiceAlone)
{
    struct Case
    {
        int index;
        std::string sequence;
        bool turns;
    };
    const std::vector<Case> table = {
        {0, "reactionA", false}, {1, "reactionA", false}, {2, "reactionB", true}, {3, "on", false}};
    ButtonRun run;
    auto& mofli = ButtonRun::Get<ButtonMofliButton>("Mofli");
    auto& sequences = ButtonRun::Get<SequencialObjectController>("Mofli");
    auto& turn = ButtonRun::Get<EaserRotate>("Mofli");
    EXPECT_EQ(mofli.language, LocalizeSystem::Language::English);
    for (const Case& c : table)
    {
        // Turns last less than this, so isRotating below can only come from the draw of the
        // current row.
        run.RunSeconds(1.0f); // any earlier turn has ended
        // Gives every row the same starting pose. Index 3 plays the voice alone, so "on" must
        // still be showing afterwards.
        sequences.PlaySequence("on");
        ButtonRun::ScriptDraws({c.index}, 4);
        mofli.PlayMofliReactionRandom();
        ASSERT_TRUE(mofli.curClip) << c.index;
        EXPECT_EQ(mofli.curClip->name, "mofli_en_" + std::to_string(c.index));
        EXPECT_EQ(ButtonRun::Pose("Mofli"), c.sequence) << c.index;
        EXPECT_EQ(turn.isRotating, c.turns) << c.index;
    }
}

TEST(ButtonMofliButton, APressDuringItsReactionIsNotAnsweredButStillCounts)
{
    ButtonRun run;
    run.Press("Mofli");
    EXPECT_TRUE(ButtonRun::Get<ButtonMofliButton>("Mofli").IsPlaying);
    run.RunSeconds(1.0f);
    // This finger stays down, unlike the press that began the reaction, so the count is 1. With
    // the BusStop and the Toilet it reaches three.
    run.Down(1, "Mofli");
    EXPECT_EQ(run.manager->curTouchButtonCount, 1);
    EXPECT_EQ(CardSceneRun::PlayedCount("squeak"), 1) << "no new gag";
    run.Down(2, "BusStop");
    run.Down(3, "Toilet");
    EXPECT_TRUE(run.manager->IsExploding) << "the press during the reaction counted toward the blast";
}

TEST(ButtonCalculatorButton, WithoutSoundsItChangesItsNumberOnceAndRestsAfterOnePhysicsStep)
{
    ButtonRun run;
    auto& calculator = ButtonRun::Get<ButtonCalculatorButton>("Calculator");
    auto& numbers = *engine::FindGameObject("Board/Calculator/Display")->GetComponent<ActiveObjectSelector>();
    // With no clip there is no sound to wait for, so the run of numbers ends after its first
    // change.
    calculator.electronicSEClip.clear();
    ASSERT_EQ(numbers.CurObjIndex(), 0);
    calculator.SwitchOn();
    EXPECT_EQ(ButtonRun::Pose("Calculator"), "dentaku-dentaku_on");
    const double pressed = engine::Time::time();
    const double rest = run.RunUntil([] { return ButtonRun::Pose("Calculator") == "dentaku-dentaku_normal"; }, 1.0f);
    // One physics step of 0.02 seconds, plus up to a frame until the change is seen.
    EXPECT_LE(rest - pressed, 0.02 + ButtonRun::FRAME + 1e-6) << "after one physics step";
    EXPECT_NE(numbers.CurObjIndex(), 0);
    const int shown = numbers.CurObjIndex();
    run.RunSeconds(0.5f);
    EXPECT_EQ(numbers.CurObjIndex(), shown) << "the number shown last stays";
    EXPECT_EQ(CardSceneRun::PlayedCount("beep_"), 0);
    calculator.Reset();
    EXPECT_EQ(numbers.CurObjIndex(), 0);
}

TEST(ButtonCalculatorButton, ItsNumbersRunWhileTheBeepPlays)
{
    ButtonRun run;
    auto& numbers = *engine::FindGameObject("Board/Calculator/Display")->GetComponent<ActiveObjectSelector>();
    run.Press("Calculator");
    EXPECT_EQ(CardSceneRun::PlayedCount("beep_"), 1);
    int changes = 0;
    // Taken after the press, so a number already changed by then is not counted.
    int shown = numbers.CurObjIndex();
    const double rest = run.RunUntil(
        [&]
        {
            // The comparison adds 1 for each frame whose number differs from the frame before, so
            // several changes within one frame would count once.
            changes += numbers.CurObjIndex() != shown;
            shown = numbers.CurObjIndex();
            return ButtonRun::Pose("Calculator") == "dentaku-dentaku_normal";
        },
        2.0f);
    EXPECT_GT(rest, 0.0);
    EXPECT_GE(changes, 3);
}

TEST(ButtonInterphoneButton, PressedAgainItStartsItsChainOverFromTheRing)
{
    ButtonRun run;
    run.Press("Interphone");
    EXPECT_GT(run.RunUntil([] { return CardSceneRun::PlayedCount("inter_a_en") == 1; }, 3.0f), 0.0);
    // The first chain has spoken inter_a and is waiting for its second voice when the next press
    // comes.
    run.RunSeconds(2.0f);
    run.Press("Interphone");
    EXPECT_EQ(CardSceneRun::PlayedCount("chime"), 2);
    EXPECT_EQ(ButtonRun::Pose("Interphone"), "inter-inter_on");
    run.RunSeconds(2.5f);
    EXPECT_EQ(CardSceneRun::PlayedCount("inter_b_en_"), 0) << "the first chain's second voice never comes";
    EXPECT_GT(run.RunUntil([] { return CardSceneRun::PlayedCount("inter_a_en") == 2; }, 3.0f), 0.0);
    EXPECT_GT(run.RunUntil([] { return ButtonRun::Pose("Interphone") == "inter-inter_normal"; }, 8.0f), 0.0);
    // Exactly one for two presses: the second chain ran to its end, and the first was stopped
    // before it could speak.
    EXPECT_EQ(CardSceneRun::PlayedCount("inter_b_en_"), 1);
}
