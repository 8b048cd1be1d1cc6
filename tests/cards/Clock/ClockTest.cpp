/*
 * Tests the Clock card's parts on a small scene built in code, with generated clips and a fixed
 * device clock. SetUp makes the screen, input, camera and audio; BuildCard then adds the hands,
 * the alarm and the mascot and runs one frame, after which the card shows the given time. Tests
 * move time by fixing the clock anew and running frames, and move hands by injected touches or by
 * setting angles directly. Hand angles run counter-clockwise from 12 in degrees, with 12 itself
 * kept as 360. Sounds are counted by clip name from the shared mixer's record.
 */
#include "cards/Clock/ClockHandHour.h"
#include "cards/Clock/ClockHandMin.h"
#include "cards/Clock/ClockHandSec.h"
#include "cards/Clock/ClockHandWake.h"
#include "cards/Clock/ClockMain.h"
#include "cards/Clock/ClockMofli.h"
#include "core/audio/AudioManager.h"
#include "engine/assets/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/platform/DeviceClock.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Screen.h"
#include "tests/support/TouchScreenFixture.h"
#include "touch/sequence/SequencialObjectController.h"
#include "touch/vyx/VyxElement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{

using Time = std::pair<int, int>;

// The length comes from the number of samples at 8000 a second: 3 seconds are 24000 samples. The
// name matters, since the tests find played sounds by it.
std::shared_ptr<engine::AudioClip> MakeClip(const std::string& name, float seconds)
{
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = name;
    clip->sampleRate = 8000;
    clip->samples.assign(static_cast<std::size_t>(8000 * seconds), 0.25f);
    return clip;
}

// The order is relied on: BuildCard fills the list in this order, and the mascot test reaches
// "pee" as entry 2 and "eat" as entry 3.
const char* const SEQUENCES[] = {"sleep",  "ghost", "pee", "eat",    "play", "jump",
                                 "oyatsu", "study", "tv",  "shower", "brush"};

// The clock at the world origin of the 400 x 300 touch screen (100 pixels a unit): the hour hand is grabbed
// 0.2 to 0.8 units out, the minute hand 0.9 to 1.4, the alarm hand 0.2 to 0.8. The device clock is fixed.
class ClockTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The mixer is shared between tests, and its record of played sounds has to be empty for
        // the counts to hold.
        engine::AudioMixer::Shared().Reset();
        engine::Screen::Reset();
        engine::Screen::SetSize(400, 300);
        input = std::make_unique<engine::InputSystem>(false);
        app.AddSystem(*input);
        app.CreateScene("Clock");
        app.Frame();
        TouchScreenFixture::AddCameraAndEventSystem();
        audio = &engine::GameObject::Create("AudioManager").AddComponent<AudioManager>();
    }
    void TearDown() override
    {
        // The application was given a reference to the input system. Members are destroyed in
        // reverse order, so input goes before app and has to be taken out first.
        app.RemoveSystem(*input);
        engine::Input::Reset();
        engine::Screen::Reset();
        // The clock, like the input and the screen, is global and must not carry this test's
        // values into the next.
        engine::DeviceClock::UseSystemClock();
    }

    // The seconds default to 30, which keeps the second hand away from 12, where it would move the
    // minute on.
    static void SetRealTime(int h, int m, int s = 30)
    {
        engine::LocalDateTime now;
        now.year = 2026;
        now.month = 12;
        now.day = 27;
        now.hour = h;
        now.minute = m;
        now.second = s;
        engine::DeviceClock::SetFixedNow(now);
    }

    // The card as its scene holds it, started at the real time given; the alarm hand points at `wakeAngle`.
    void BuildCard(int h, int m, int s = 30, float wakeAngle = 180.0f)
    {
        // The clock is fixed before any part of the card exists, because the parts take their
        // first time from it.
        SetRealTime(h, m, s);
        main = &engine::GameObject::Create("Card").AddComponent<ClockMain>();
        engine::GameObject& alarmObject = engine::GameObject::Create("Alarm");
        alarm = &alarmObject.AddComponent<engine::AudioSource>();
        alarm->clip = MakeClip("alarm", 3.0f);

        engine::GameObject& wakeObject = MakeHand("WakeHand", 0.5f, 0.6f);
        wakeObject.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, wakeAngle});
        wake = &wakeObject.AddComponent<ClockHandWake>();
        wake->alarmSE = alarm;
        wake->clickSE = MakeClip("click", 0.05f);
        engine::GameObject& hourObject = MakeHand("HourHand", 0.5f, 0.6f);
        hour = &hourObject.AddComponent<ClockHandHour>();
        hour->head = engine::GameObject::Create("Head", &hourObject.GetTransform());
        // The heads sit at different distances, 0.8 for the hour hand and 1.4 for the minute hand,
        // as on a real dial.
        hour->head->GetTransform().SetLocalPosition({0.0f, 0.8f, 0.0f});
        engine::GameObject& minObject = MakeHand("MinHand", 1.15f, 0.5f);
        min = &minObject.AddComponent<ClockHandMin>();
        min->head = engine::GameObject::Create("Head", &minObject.GetTransform());
        min->head->GetTransform().SetLocalPosition({0.0f, 1.4f, 0.0f});
        sec = &engine::GameObject::Create("SecHand").AddComponent<ClockHandSec>();
        sec->secSound = MakeClip("tick", 0.05f);

        engine::GameObject& mascot = engine::GameObject::Create("Mofli");
        sequences = &mascot.AddComponent<SequencialObjectController>();
        // The acts are switched by turning their objects on and off, which the mascot test reads
        // through ActiveSelf.
        sequences->controllBySetActive = true;
        for (const char* name : SEQUENCES)
        {
            SequencialObject record;
            record.name = name;
            record.loopable = true;
            // One picture an act is enough here, since the tests look at which act runs and not at
            // its animation.
            record.objList.emplace_back(engine::GameObject::Create(name, &mascot.GetTransform()));
            sequences->seqObjList.push_back(record);
        }
        // The mascot's script joins the object that already has the filled sequence list, so it
        // finds every act when it starts.
        mofli = &mascot.AddComponent<ClockMofli>();
        mofli->goast = MakeClip("goast", 5.0f);
        // Lets the new components start. This frame counts towards the eight seconds of waiting as
        // well.
        app.Frame();
    }
    // A hand at the origin whose grab area runs along it, `length` long, centred `along` units out.
    static engine::GameObject& MakeHand(const std::string& name, float along, float length)
    {
        engine::GameObject& hand = engine::GameObject::Create(name);
        auto& box = hand.AddComponent<engine::BoxCollider2D>();
        box.SetSize({0.3f, length});
        // The offset is along the hand's own upward axis, so the grab area turns with the hand.
        // Centre 0.5 and length 0.6 cover 0.2 to 0.8.
        box.SetOffset({0.0f, along});
        hand.AddComponent<VyxElement>();
        return hand;
    }

    // The point `radius` out at a hand angle (counter-clockwise degrees from 12 o'clock).
    static glm::vec2 At(float angle, float radius)
    {
        // For 4 o'clock, 240 degrees at radius 0.6, this gives about (0.52, -0.3), right of the
        // centre and below it.
        const float a = glm::radians(angle);
        return {-std::sin(a) * radius, std::cos(a) * radius};
    }
    // Presses a hand `radius` out and turns it through `steps` angles, a frame each; releases unless told not to.
    void Turn(float radius, const std::vector<float>& angles, bool release = true)
    {
        // The list must hold at least one angle, and the first has to lie on the hand for the
        // press to catch it. A single angle makes a press and release without a turn.
        engine::Input::InjectTouch(1, engine::TouchAction::Down, TouchScreenFixture::Pixel(At(angles.front(), radius)));
        app.Frame();
        for (std::size_t i = 1; i < angles.size(); ++i)
        {
            engine::Input::InjectTouch(1, engine::TouchAction::Move, TouchScreenFixture::Pixel(At(angles[i], radius)));
            app.Frame();
        }
        // The finger then stays down as touch 1, and the test itself must send the further moves
        // and the release.
        if (!release)
            return;
        engine::Input::InjectTouch(1, engine::TouchAction::Up, TouchScreenFixture::Pixel(At(angles.back(), radius)));
        app.Frame();
        app.Frame();
    }
    // Angles from `from` to `to` in steps of at most `step` degrees, without wrapping.
    static std::vector<float> Sweep(float from, float to, float step = 2.0f)
    {
        std::vector<float> out;
        // Rounding up keeps each step within the limit, and both ends are included: 6 to -3 by 1
        // gives 9 steps and 10 angles. The ends must differ, because count is the divisor below.
        const int count = static_cast<int>(std::ceil(std::abs(to - from) / step));
        for (int i = 0; i <= count; ++i)
            out.push_back(from + (to - from) * static_cast<float>(i) / static_cast<float>(count));
        return out;
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            app.Frame();
    }
    Time Shown() const { return main->GetClockTime(); }
    int Played(const std::string& clip) const
    {
        int count = 0;
        // Sounds that have ended or were stopped still count; the comparison adds 1 for each
        // match.
        for (const auto& sound : engine::AudioMixer::Shared().Played())
            count += sound.clip == clip;
        return count;
    }

    // Declared first so that it is destroyed last, after the audio and input systems that work
    // with it.
    engine::Application app;
    engine::AudioSystem audioSystem{app};
    std::unique_ptr<engine::InputSystem> input;
    // These pointers own nothing; they refer to components in the scene. SetUp sets audio, and the
    // rest stay null until a test builds them.
    AudioManager* audio = nullptr;
    ClockMain* main = nullptr;
    ClockHandHour* hour = nullptr;
    ClockHandMin* min = nullptr;
    ClockHandWake* wake = nullptr;
    ClockHandSec* sec = nullptr;
    engine::AudioSource* alarm = nullptr;
    SequencialObjectController* sequences = nullptr;
    ClockMofli* mofli = nullptr;
};

} // namespace

TEST_F(ClockTest, HandAnglesReadAsTheTimeAndWrapAtTwelve)
{
    BuildCard(9, 0);
    struct HourCase
    {
        float angle;
        ClockTimeState half;
        int hour;
    };
    // The hour is the clockwise angle over 30, rounded down, plus 12 in the afternoon. So 270.5
    // gives 89.5 / 30 = 2.98 and reads 2, while 0.5 gives 359.5 / 30 = 11.98 and reads 11. Exactly
    // 12 is 360 and reads as 0 or 12.
    const HourCase hourCases[] = {{360.0f, ClockTimeState::morning, 0}, {360.0f, ClockTimeState::afternoon, 12},
                                  {0.5f, ClockTimeState::morning, 11},  {0.5f, ClockTimeState::afternoon, 23},
                                  {330.0f, ClockTimeState::morning, 1}, {270.0f, ClockTimeState::afternoon, 15},
                                  {270.5f, ClockTimeState::morning, 2}};
    for (const HourCase& c : hourCases)
    {
        SCOPED_TRACE(c.angle);
        // Half, angle and conversion are set and called by hand, so no drag or frame takes part.
        hour->timestate = c.half;
        hour->curAngle = c.angle;
        hour->SetClockHourByAngle();
        EXPECT_EQ(hour->ClockHour, c.hour);
    }
    // Minutes are the clockwise angle over 6, rounded down: 354 leaves 6 degrees, minute 1, and
    // 0.1 leaves 359.9, minute 59.
    const std::pair<float, int> minuteCases[] = {{360.0f, 0}, {0.1f, 59}, {354.0f, 1}, {180.0f, 30}, {6.0f, 59}};
    for (const auto& [angle, minute] : minuteCases)
    {
        SCOPED_TRACE(angle);
        min->curAngle = angle;
        min->SetClockMinByAngle();
        EXPECT_EQ(min->ClockMin, minute);
    }
    // The minute hand read off the hour hand: on a full hour it stands at 12 and reads 0, never 60.
    const std::pair<float, int> fromHourCases[] = {{360.0f, 0}, {330.0f, 0}, {315.0f, 30}, {0.5f, 59}};
    for (const auto& [angle, minute] : fromHourCases)
    {
        SCOPED_TRACE(angle);
        // At 315 the hour hand is 45 degrees past 12, or 1.5 hours, so the minute hand must read
        // 30. At 330 it is exactly one o'clock, and the minute hand gets 360, not 0.
        hour->SetAngle(angle);
        min->SetAngleByHourAngle();
        EXPECT_EQ(min->ClockMin, minute);
        EXPECT_GT(min->curAngle, 0.0f);
        EXPECT_LE(min->curAngle, 360.0f);
    }
    // The other direction: 13:30 is 1 * 30 + 30 * 0.5 = 45 degrees clockwise, which is stored as
    // 315.
    hour->ClockHour = 13;
    min->ClockMin = 30;
    hour->SetAngleByClockTime();
    EXPECT_FLOAT_EQ(hour->curAngle, 315.0f);
    EXPECT_NEAR(hour->ReadAngle(), 315.0f, 1e-3f) << "the hand is turned to its angle";
}

TEST_F(ClockTest, StartsAtTheDevicesTime)
{
    BuildCard(15, 40, 20);
    EXPECT_EQ(Shown(), (Time{15, 40}));
    EXPECT_EQ(hour->timestate, ClockTimeState::afternoon);
    // 3 * 30 degrees for the hour and 40 * 0.5 for the minutes. The second hand stands at 20 * 6 =
    // 120 degrees clockwise.
    EXPECT_NEAR(hour->ReadAngle(), 360.0f - (90.0f + 20.0f), 1e-3f);
    EXPECT_NEAR(min->ReadAngle(), 360.0f - 240.0f, 1e-3f);
    EXPECT_NEAR(sec->GetTransform().LocalEulerAngles().z, 360.0f - 120.0f, 1e-3f);
    EXPECT_EQ(sequences->seqObjName, "oyatsu");
}

TEST_F(ClockTest, TheMinuteHandDraggedAcrossTwelveMovesTheHourOnAndBack)
{
    BuildCard(9, 59);
    // The drag below presses at 6 degrees, so the hand must really be there.
    ASSERT_NEAR(min->curAngle, 6.0f, 1e-4f);
    // Sweep does not wrap, so the drag runs through 0 to -3, the same place as 357, where the
    // minute reads 0.
    Turn(1.15f, Sweep(6.0f, -3.0f, 1.0f));
    EXPECT_EQ(Shown(), (Time{10, 0}));
    EXPECT_NEAR(hour->curAngle, 60.0f, 0.5f) << "the hour hand stands at 10";
    // The press starts at 357, where the first drag left the hand. The end, 363, is 3 degrees, and
    // 357 / 6 = 59.5 reads as minute 59.
    Turn(1.15f, Sweep(357.0f, 363.0f, 1.0f));
    EXPECT_EQ(Shown(), (Time{9, 59}));
    EXPECT_EQ(hour->timestate, ClockTimeState::morning);
}

class ClockHalfDayTest : public ClockTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(ClockHalfDayTest, TheMinuteHandCarriesTheHourIntoTheOtherHalfOfTheDay)
{
    const int start = GetParam();
    BuildCard(start, 59);
    Turn(1.15f, Sweep(6.0f, -3.0f, 1.0f));
    // 11 leads to 12 and 23 wraps to 0, so one start tests the change to afternoon and the other
    // the change to morning.
    const int next = (start + 1) % 24;
    EXPECT_EQ(Shown(), (Time{next, 0}));
    EXPECT_EQ(hour->timestate, next < 12 ? ClockTimeState::morning : ClockTimeState::afternoon);
    Turn(1.15f, Sweep(357.0f, 363.0f, 1.0f));
    EXPECT_EQ(Shown(), (Time{start, 59}));
}

TEST_P(ClockHalfDayTest, TheHourHandDraggedAcrossTwelveSwitchesTheHalfOfTheDayAndTheMascot)
{
    const int start = GetParam();
    BuildCard(start, 30);
    const bool night = start >= 12;
    EXPECT_EQ(sequences->seqObjName, night ? "sleep" : "play");
    // From half past eleven (15 degrees) clockwise over 12 to ten past twelve, then back to 11:31.
    Turn(0.6f, Sweep(15.0f, -5.25f, 1.0f));
    // The drag ends 5.25 degrees past 12, and 5.25 / 30 of an hour is 10.5 minutes. On the way
    // back 374.25 is 14.25 degrees, 345.75 clockwise, which makes 11.525 hours or 11:31.
    EXPECT_EQ(Shown(), (Time{night ? 0 : 12, 10}));
    // At night both sides of 12 belong to "sleep", so only the start at 11 shows the act change.
    EXPECT_EQ(sequences->seqObjName, night ? "sleep" : "eat");
    Turn(0.6f, Sweep(354.75f, 374.25f, 1.0f));
    EXPECT_EQ(Shown(), (Time{start, 31})) << "and back";
}

// The last hour of each half of the day, where one step on changes the half.
INSTANTIATE_TEST_SUITE_P(ElevenAndTwentyThree, ClockHalfDayTest, ::testing::Values(11, 23));

// The card is built showing `shown`, and the device clock is then put to `real`. `forward` is the
// expected turning direction and `frames` the length of the run, one frame for each minute.
struct ReturnCase
{
    const char* name;
    Time shown;
    Time real;
    bool forward;
    int frames;
};

class ClockReturnTest : public ClockTest, public ::testing::WithParamInterface<ReturnCase>
{
};

TEST_P(ClockReturnTest, EightSecondsAfterLettingGoTheHandsRunBackAMinuteAFrame)
{
    const ReturnCase& c = GetParam();
    BuildCard(c.shown.first, c.shown.second);
    // The clock jumps after the card has started, which leaves the hands away from the real time.
    SetRealTime(c.real.first, c.real.second);
    Frames(200);
    // A press starts the eight seconds again; while held they wait.
    engine::Input::InjectTouch(1, engine::TouchAction::Down, TouchScreenFixture::Pixel(At(min->curAngle, 1.15f)));
    // Longer than the eight seconds, so a countdown that ran on under the finger would have set
    // the hands moving.
    Frames(600);
    EXPECT_FALSE(main->IsHandMoving);
    EXPECT_FLOAT_EQ(main->timeleft, ClockMain::IDLE_SECONDS);
    // Released at the point of the press, so the hand has not been turned.
    engine::Input::InjectTouch(1, engine::TouchAction::Up, TouchScreenFixture::Pixel(At(min->curAngle, 1.15f)));
    // Ten frames short of eight seconds: the 200 frames before the press must not count.
    Frames(470);
    EXPECT_FALSE(main->IsHandMoving);
    EXPECT_EQ(Shown(), c.shown);
    int waited = 0;
    // Allows some frames of slack around the exact end of the countdown, but stops at 30 so a
    // failure cannot loop for ever.
    while (!main->IsHandMoving && waited < 30)
    {
        app.Frame();
        ++waited;
    }
    ASSERT_TRUE(main->IsHandMoving);
    EXPECT_EQ(min->IsRotInClockWise, c.forward);
    EXPECT_EQ(min->IsRotInAntiClockWise, !c.forward);
    // Starts at 1 because the frame that set the hands moving has already run.
    int frames = 1;
    while ((min->IsRotInClockWise || min->IsRotInAntiClockWise) && frames < 2000)
    {
        app.Frame();
        ++frames;
    }
    EXPECT_EQ(frames, c.frames);
    EXPECT_EQ(Shown(), c.real);
    EXPECT_FALSE(main->IsHandMoving);
    EXPECT_FLOAT_EQ(hour->curAngle, 360.0f - (static_cast<float>(c.real.first % 12) * 30.0f +
                                              static_cast<float>(c.real.second) * 0.5f));
}

// A real time later in the day by less than twelve hours is reached forward: 8:01 to 20:00 takes
// 719 frames. Beyond twelve hours the hands go back over midnight: 8:00 to 20:01 is 721 minutes on
// but 719 back. A real time earlier in the day is reached backward even when that is longer, as
// 20:00 to 1:00 with 1140 instead of 300. The case names become part of the test names, so they
// hold only letters and must differ.
INSTANTIATE_TEST_SUITE_P(Returns, ClockReturnTest,
                         ::testing::Values(ReturnCase{"ForwardThreeHours", {7, 0}, {10, 0}, true, 180},
                                           ReturnCase{"TheShortWayBackOverMidnight", {1, 0}, {20, 0}, false, 300},
                                           ReturnCase{"TheLongWayBack", {20, 0}, {1, 0}, false, 1140},
                                           ReturnCase{"ForwardOverNoon", {7, 0}, {15, 0}, true, 480},
                                           ReturnCase{"FiveMinutesBehind", {10, 15}, {10, 20}, true, 5},
                                           ReturnCase{"TwelveHoursAndAMinuteBack", {8, 1}, {20, 0}, true, 719},
                                           ReturnCase{"TwelveHoursAndAMinuteOn", {8, 0}, {20, 1}, false, 719}),
                         [](const ::testing::TestParamInfo<ReturnCase>& c) { return std::string(c.param.name); });

TEST_F(ClockTest, AtTheRealTimeNothingMovesAndTheCountdownWaitsForAPress)
{
    BuildCard(10, 20);
    Frames(481);
    // After the countdown the flag goes up even with no distance to cover, and neither direction
    // is set. It stays up, so no new countdown runs until a hand is touched.
    EXPECT_TRUE(main->IsHandMoving);
    EXPECT_FALSE(min->IsRotInClockWise);
    EXPECT_FALSE(min->IsRotInAntiClockWise);
    Frames(1200);
    EXPECT_TRUE(main->IsHandMoving);
    EXPECT_EQ(Shown(), (Time{10, 20}));
    // Turned away and let go, the hands come back after the eight seconds.
    Turn(1.15f, Sweep(min->curAngle, min->curAngle + 30.0f));
    // 30 degrees counter-clockwise are five minutes back.
    EXPECT_EQ(Shown(), (Time{10, 15}));
    EXPECT_FALSE(main->IsHandMoving);
    // Eight seconds of waiting, then five minutes at one a frame with a frame to spare.
    Frames(480 + 6);
    EXPECT_EQ(Shown(), (Time{10, 20}));
}

TEST_F(ClockTest, TheSecondHandTicksAndMovesTheMinuteOnAsItLeavesTwelve)
{
    BuildCard(10, 15, 58);
    EXPECT_EQ(Played("tick"), 0) << "no tick before the second changes";
    SetRealTime(10, 15, 59);
    app.Frame();
    EXPECT_EQ(Played("tick"), 1);
    // The minute given stays 15 on purpose: the second hand arrives at 12, and the shown minute
    // must not move yet.
    SetRealTime(10, 15, 0);
    app.Frame();
    EXPECT_EQ(Played("tick"), 2);
    EXPECT_EQ(Shown(), (Time{10, 15})) << "reaching 12 does not move the minute";
    // The step from second 0 to second 1 is what carries the minute on.
    SetRealTime(10, 16, 1);
    app.Frame();
    EXPECT_EQ(Played("tick"), 3);
    EXPECT_EQ(Shown(), (Time{10, 16}));
    EXPECT_NEAR(hour->curAngle, 360.0f - (300.0f + 8.0f), 1e-3f) << "the hour hand follows";
    // Another frame within the same second must neither tick nor add a minute again.
    app.Frame();
    EXPECT_EQ(Played("tick"), 3);
    EXPECT_EQ(Shown(), (Time{10, 16}));
}

TEST_F(ClockTest, TheMascotActsOutTheShownTimeOfDay)
{
    struct Case
    {
        int hour;
        int minute;
        const char* act;
    };
    // The times sit in pairs on both sides of a change, such as 2:29 and 2:30, so a limit that is
    // off by one minute shows up.
    const Case cases[] = {{0, 0, "sleep"},   {1, 59, "sleep"},  {2, 0, "ghost"},    {2, 29, "ghost"}, {2, 30, "sleep"},
                          {7, 59, "sleep"},  {8, 0, "pee"},     {8, 19, "pee"},     {8, 20, "eat"},   {8, 59, "eat"},
                          {9, 0, "play"},    {11, 59, "play"},  {12, 0, "eat"},     {12, 59, "eat"},  {13, 0, "jump"},
                          {14, 59, "jump"},  {15, 0, "oyatsu"}, {15, 59, "oyatsu"}, {16, 0, "study"}, {17, 0, "tv"},
                          {17, 59, "tv"},    {18, 0, "shower"}, {18, 29, "shower"}, {18, 30, "eat"},  {19, 29, "eat"},
                          {19, 30, "brush"}, {19, 59, "brush"}, {20, 0, "sleep"},   {23, 59, "sleep"}};
    for (const Case& c : cases)
        EXPECT_EQ(ClockMofli::SequenceFor(c.hour, c.minute), c.act) << c.hour << ":" << c.minute;

    BuildCard(8, 19);
    EXPECT_EQ(sequences->seqObjName, "pee");
    // Entries 2 and 3 are "pee" and "eat" in the order of SEQUENCES.
    EXPECT_TRUE(sequences->seqObjList[2].objList[0]->ActiveSelf());
    // Moves 8:19 on to 8:20. The mascot takes up the new act in the next frame.
    min->UpDateMinInClockWise();
    app.Frame();
    EXPECT_EQ(sequences->seqObjName, "eat");
    EXPECT_FALSE(sequences->seqObjList[2].objList[0]->ActiveSelf());
    EXPECT_TRUE(sequences->seqObjList[3].objList[0]->ActiveSelf());
}

TEST_F(ClockTest, TheGhostSoundsOnceAndStopsAtHalfPastTwo)
{
    BuildCard(2, 15);
    EXPECT_EQ(sequences->seqObjName, "ghost");
    ASSERT_TRUE(mofli->goastHandle);
    EXPECT_TRUE(audio->IsPlayingSE(mofli->goastHandle));
    // Staying in the ghost's time for another second must not start the sound again.
    Frames(60);
    EXPECT_EQ(Played("goast"), 1);
    // Fourteen single minutes without a frame between them, from 2:15 to 2:29, the last minute of
    // the ghost.
    for (int i = 0; i < 14; ++i)
        min->UpDateMinInClockWise();
    app.Frame();
    EXPECT_EQ(Shown(), (Time{2, 29}));
    EXPECT_TRUE(mofli->goastHandle);
    min->UpDateMinInClockWise();
    app.Frame();
    EXPECT_EQ(sequences->seqObjName, "sleep");
    EXPECT_FALSE(mofli->goastHandle);
    int ghostsPlaying = 0;
    // The handle is gone by now, so the channels are searched by clip name. The clip lasts 5
    // seconds and only about one has passed, so silence means it was stopped and did not just run
    // out.
    for (const auto& channel : audio->seChannels)
        ghostsPlaying += channel->IsPlaying() && channel->ClipName() == "goast";
    EXPECT_EQ(ghostsPlaying, 0);
    EXPECT_EQ(Played("goast"), 1);
}

TEST_F(ClockTest, TheAlarmRingsWhileTheHourHandIsOnTheAlarmHand)
{
    BuildCard(9, 0, 30, 240.0f); // the alarm at 4 o'clock
    app.Frame();
    EXPECT_FALSE(alarm->IsPlaying());
    // The hour hand from 9 (90 degrees) clockwise round to 4 (240 degrees).
    Turn(0.6f, Sweep(90.0f, -120.0f + 6.5f, 1.0f), false);
    // The drag ends at -113.5, the same as 246.5 degrees, 6.5 away from the alarm hand. `curdt`
    // holds this distance, and ringing needs it below 5.
    EXPECT_GE(wake->curdt, 5.0f);
    EXPECT_FALSE(alarm->IsPlaying());
    // The finger is still down from the drag, so a move alone brings the hour hand to half a
    // degree from the alarm.
    engine::Input::InjectTouch(1, engine::TouchAction::Move, TouchScreenFixture::Pixel(At(240.5f, 0.6f)));
    app.Frame();
    EXPECT_LT(wake->curdt, 5.0f);
    EXPECT_TRUE(alarm->IsPlaying());
    engine::Input::InjectTouch(1, engine::TouchAction::Move, TouchScreenFixture::Pixel(At(236.0f, 0.6f)));
    app.Frame();
    EXPECT_TRUE(alarm->IsPlaying()) << "within 5 degrees it rings on";
    // Now 5.5 degrees past the alarm hand, just outside the range.
    engine::Input::InjectTouch(1, engine::TouchAction::Move, TouchScreenFixture::Pixel(At(234.5f, 0.6f)));
    app.Frame();
    EXPECT_FALSE(alarm->IsPlaying());
    engine::Input::InjectTouch(1, engine::TouchAction::Up, TouchScreenFixture::Pixel(At(234.5f, 0.6f)));
    app.Frame();
    // The moves within the range kept one sound going and did not start it anew.
    EXPECT_EQ(Played("alarm"), 1);
}

TEST_F(ClockTest, TurningTheAlarmHandClicksEveryTenDegreesAndKeepsNoTime)
{
    BuildCard(9, 0, 30, 180.0f);
    const Time before = Shown();
    Turn(0.6f, Sweep(180.0f, 215.0f, 1.0f));
    // The turn is 35 degrees: three full tens click, and the remaining 5 do not.
    EXPECT_EQ(Played("click"), 3);
    EXPECT_NEAR(wake->ReadAngle(), 215.0f, 0.01f);
    EXPECT_EQ(Shown(), before);
    EXPECT_FALSE(main->IsHandMoving);
    // The two frames after the release take about 0.033 s off, which the tolerance allows for.
    EXPECT_NEAR(main->timeleft, ClockMain::IDLE_SECONDS, 0.05f) << "the countdown restarted at the drag";
}

TEST_F(ClockTest, WithoutItsHandsTheCardWarnsAndKeepsRunning)
{
    // Capturing starts before the parts are created, so a warning given at their start is caught.
    engine::CaptureLog log;
    SetRealTime(10, 0);
    main = &engine::GameObject::Create("Card").AddComponent<ClockMain>();
    sec = &engine::GameObject::Create("SecHand").AddComponent<ClockHandSec>();
    mofli = &engine::GameObject::Create("Mofli").AddComponent<ClockMofli>();
    // Ten seconds, long enough for the countdown to end and the return to be tried without hands.
    Frames(600);
    // A new second also runs the second hand's change, here with no tick clip and no minute hand
    // to move.
    SetRealTime(10, 1, 1);
    Frames(2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Card: the clock has no hour or minute hand"));
    EXPECT_EQ(main->GetClockTime(), (Time{0, 0}));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}
