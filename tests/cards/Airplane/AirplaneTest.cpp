/*
 * Plays the Airplane card in its real scene and checks how planes are flicked away, replaced,
 * tapped and held, along with their sounds, clouds, titles and colours. AirplaneRun loads the
 * scene and finds AirplaneMain, whose state leads a plane from ENTER through STAY to EXIT, after
 * which a new plane starts at ENTER. Tests usually run to STAY first, then act by real touches or
 * by setting positions and states directly, and step frames to compare movement with the expected
 * formula. A plane pointer is good only until the next replacement, so it is fetched again
 * afterwards.
 */
#include "cards/Airplane/AirplaneBody.h"
#include "cards/Airplane/AirplaneCloud.h"
#include "cards/Airplane/AirplaneMain.h"
#include "core/audio/AudioClipPlayerLang.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "shell/toolbar/VyxColorBegin.h"
#include "shell/toolbar/VyxContentTitleSprite.h"
#include "tests/cards/CardSceneRun.h"
#include "touch/easer/EaserFloat.h"
#include "touch/sequence/ActiveObjectSelector.h"
#include "touch/sequence/SequencialObjectController.h"
#include "touch/vyx/VyxDragable.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{
using State = AirplaneMain::AirplaneState;

// The length of one frame in seconds, which turns speeds into steps: 30 units a second are 0.5 a
// frame.
constexpr float FRAME = 1.0f / 60.0f;

struct AirplaneRun : CardSceneRun
{
    // Belongs to the scene. It stays null if the card fails to load, so tests that check for this
    // do so before using the helpers, which all rely on it.
    AirplaneMain* main = nullptr;
    int loadErrors = 0; // counted even while the game manager silences the log

    // The error count is reset and the language chosen before loading, so that only this card's
    // errors are counted and its English sounds are used. The count is copied before the log is
    // switched on again.
    AirplaneRun()
    {
        engine::Log::ResetErrorCount();
        LocalizeSystem::ChangeCurrentLanguage(LocalizeSystem::Language::English);
        EXPECT_TRUE(loader.LoadScene("Airplane"));
        EXPECT_TRUE(RunUntilPlaying());
        app.RunFrames(10);
        loadErrors = engine::Log::ErrorCount();
        engine::Log::SetEnabled(true); // the developer log, which the game manager silences
        main = engine::FindObjectOfType<AirplaneMain>();
    }
    // The random source and the tool bar flags are shared by the process; a scripted source or a
    // hidden title left behind would change the next test.
    ~AirplaneRun()
    {
        engine::Random::Replace(nullptr);
        ToolMenu::NameHidden = false;
        ToolMenu::ColorSilhouette = false;
    }

    // Follows the card's current plane, so the result changes as soon as one plane replaces
    // another.
    AirplaneBody* Plane() const { return main->curBody.Get(); }
    glm::vec3 At() const { return Plane()->GetTransform().Position(); }
    int Title() const { return main->titleAOS->CurObjIndex(); }
    // Steps no frame if the state is already there, and gives up after 600 frames, ten seconds.
    // The last line looks once more, so a change in the very last frame counts.
    bool RunUntil(State state, int frames = 600)
    {
        for (int i = 0; i < frames && main->state != state; ++i)
            app.Frame();
        return main->state == state;
    }
    // The plane held still where the test puts it, as a finger would leave it.
    void Place(glm::vec3 at, glm::vec2 velocity = glm::vec2(0.0f))
    {
        engine::Rigidbody2D& body = *Plane()->body;
        body.SetPosition(glm::vec2(at));
        // Release is judged by this velocity. The default of zero leaves just the position to
        // decide.
        body.SetVelocity(velocity);
    }
    // Calls the handler directly, so no finger has to travel through the input system first.
    void Release()
    {
        engine::PointerEventData event;
        Plane()->OnTouchEnd(event);
    }
    // The plane arrives where it is sent off to, so its own step makes the next one, which flies in and hovers.
    void Exit()
    {
        Plane()->exitTgtPos = At();
        main->state = State::EXIT;
        app.Frame();
    }
    // A failed assertion leaves just this helper, not the test that called it.
    void NextPlane()
    {
        Exit();
        ASSERT_TRUE(RunUntil(State::STAY));
    }
    glm::vec3 MofliAt() const { return Plane()->GetGameObject().FindChild("Mofli")->GetTransform().Position(); }
    int Look() const { return Plane()->mofliAOS->CurObjIndex(); }
    // Looks up the channel by the handle's Id and gives its clip's name. The other answers are
    // words rather than empty text, so a failed comparison shows what was wrong.
    static std::string On(const std::optional<AudioHandle>& handle)
    {
        if (!handle)
            return "no handle";
        for (const auto& channel : AudioManager::Instance()->seChannels)
            if (channel->Id == handle->Id)
                return channel->IsPlaying() ? channel->ClipName() : "stopped";
        return "no channel";
    }
    // Entries are passed on as they are, null ones included.
    std::vector<AirplaneCloud*> Clouds() const
    {
        std::vector<AirplaneCloud*> clouds;
        for (const auto& ref : main->cloudList)
            clouds.push_back(ref.Get());
        return clouds;
    }
    // The numbers are used up in the order given. The scripted source stays in place until it is
    // replaced, at the latest by the destructor.
    void Script(std::vector<double> draws) { engine::Random::Replace(std::make_unique<engine::ScriptedRandom>(draws)); }
};

} // namespace

TEST(AirplaneBody, AFlickSendsThePlaneAwayOnlyWhenFastOrFarEnoughLeft)
{
    AirplaneRun run;
    ASSERT_NE(run.main, nullptr);
    EXPECT_EQ(run.loadErrors, 0);
    ASSERT_TRUE(run.RunUntil(State::STAY));
    struct Case
    {
        glm::vec3 at;
        float xVelocity;
        bool sent;
    };
    // Both limits are strict and one is enough: a speed below -20 or a position left of -8.
    // Exactly -20 stays and -20.01 goes; at -8.1 the plane goes without any speed, and at -9 even
    // while moving right at 40. A fast flick to the right does nothing.
    const Case cases[] = {
        {{0.0f, 0.0f, 0.0f}, -20.0f, false}, {{-7.9f, 1.0f, 0.0f}, -19.0f, false}, {{2.0f, 0.5f, 0.0f}, 25.0f, false},
        {{0.0f, 0.0f, 0.0f}, -20.01f, true}, {{-8.1f, 1.0f, 0.0f}, 0.0f, true},    {{-9.0f, -2.0f, 0.0f}, 40.0f, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.at.x << " at " << c.xVelocity);
        AirplaneBody* plane = run.Plane();
        ASSERT_NE(plane, nullptr);
        engine::CaptureLog log;
        run.Place(c.at, {c.xVelocity, 0.0f});
        run.Release();
        // std::to_string writes six decimals, so -20 is looked for as "VEL:-20.000000".
        EXPECT_TRUE(AirplaneRun::Logged(log, "VEL:" + std::to_string(c.xVelocity)));
        EXPECT_EQ(AirplaneRun::Logged(log, "EXIT!!!"), c.sent);
        EXPECT_EQ(run.main->state, c.sent ? State::EXIT : State::STAY);
        EXPECT_EQ(plane->IsEnabled(), !c.sent);
        // Puts the plane back with no velocity, so the flick's own speed does not mix with the
        // steps measured below.
        run.Place(c.at);
        if (!c.sent)
            continue;
        EXPECT_EQ(plane->exitTgtPos, glm::vec3(-30.0f, c.at.y, 0.0f));
        // A copy, because the plane is gone by the time its sound is checked for the last time.
        const std::optional<AudioHandle> sound = plane->handle;
        EXPECT_EQ(AirplaneRun::On(sound), plane->loopSE->name);
        // The bobbing stops changing once the plane leaves, so this value can be taken off each
        // step to leave the straight flight.
        const float yVel = plane->yVel;
        // Off it goes at min(distance, 30) units a second, the last bobbing step kept.
        for (int frame = 0; frame < 3; ++frame)
        {
            const glm::vec3 from = run.At();
            // Measured before the frame, as the step depends on the distance at its start. From x
            // = 0 it is 30, giving 0.5 a frame; from x = -9 it is 21, giving 0.35.
            const glm::vec3 offset = plane->exitTgtPos - from;
            run.app.Frame();
            const glm::vec3 step = run.At() - from - glm::vec3(0.0f, yVel, 0.0f);
            EXPECT_NEAR(glm::length(step), std::min(glm::length(offset), 30.0f) * FRAME, 1e-3f);
            EXPECT_NEAR(glm::dot(glm::normalize(step), glm::normalize(offset)), 1.0f, 1e-4f);
        }
        EXPECT_EQ(plane->yVel, yVel);
        int frames = 0;
        // The old pointer is compared but not read from here on, since the plane behind it goes
        // away on arrival. The limit of 300 frames keeps a plane that does not arrive from hanging
        // the test.
        while (run.Plane() == plane && frames++ < 300)
        {
            ASSERT_EQ(run.main->state, State::EXIT);
            run.app.Frame();
        }
        ASSERT_NE(run.Plane(), plane) << "replaced on arrival";
        EXPECT_EQ(AirplaneRun::On(sound), "stopped") << "its engine stops on arrival";
        ASSERT_TRUE(run.RunUntil(State::STAY));
    }
    EXPECT_EQ(run.main->planeIndex, 3) << "three planes sent away";
}

// Goes once round the four kinds and checks what each change brings: the next plane, its title in
// the old one's place and a new speed for the clouds. The first jet comes without a cloud factor,
// so its 3.0 shows when the turn comes back to it.
TEST(AirplaneMain, TheKindsComeInTurnWithTheirCloudSpeedsAndTitles)
{
    AirplaneRun run;
    ASSERT_NE(run.main, nullptr);
    ASSERT_NE(run.Plane(), nullptr);
    EXPECT_EQ(run.Plane()->GetGameObject().Name(), "Jet(Clone)");
    EXPECT_EQ(run.main->type, AirplaneMain::AirplaneType::JET);
    EXPECT_EQ(run.Title(), 0);
    EXPECT_EQ(run.main->titleAOS->curObj->GetTransform().LocalScale(), glm::vec3(1.0f)) << "no title change yet";
    for (const AirplaneCloud* cloud : run.Clouds())
    {
        ASSERT_NE(cloud, nullptr);
        EXPECT_EQ(cloud->velFactor, 1.0f) << "no factor for the first plane";
        EXPECT_FALSE(cloud->ef->isChanging);
    }
    struct Case
    {
        const char* name;
        float factor;
    };
    const Case cases[] = {
        {"Propeller(Clone)", 1.5f}, {"Helicopter(Clone)", 0.5f}, {"PaperPlane(Clone)", 0.1f}, {"Jet(Clone)", 3.0f}};
    for (std::size_t i = 0; i < std::size(cases); ++i)
    {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        // Read before the change, because the current title is a different object afterwards.
        const glm::vec3 titleAt = run.main->titleAOS->curObj->GetTransform().Position();
        AirplaneBody* old = run.Plane();
        run.Exit();
        const std::vector<AirplaneBody*> planes = engine::FindObjectsOfType<AirplaneBody>();
        ASSERT_EQ(planes.size(), 1u) << "the old plane is no longer found";
        EXPECT_NE(planes[0], old);
        EXPECT_EQ(planes[0], run.Plane());
        EXPECT_EQ(run.Plane()->GetGameObject().Name(), c.name);
        // The index wraps: the first case expects 1 and the last, the jet again, expects (3 + 1) %
        // 4 = 0.
        EXPECT_EQ(run.main->planeIndex, static_cast<int>((i + 1) % 4));
        EXPECT_EQ(run.main->state, State::ENTER);
        EXPECT_EQ(run.Title(), run.main->planeIndex);
        const engine::Transform& title = run.main->titleAOS->curObj->GetTransform();
        EXPECT_LT(glm::distance(title.Position(), titleAt), 1e-5f) << "where the old title stood";
        EXPECT_EQ(title.LocalScale(), glm::vec3(1.1f));
        EXPECT_LT(glm::distance(run.At(), run.main->instPos->Position()), 1e-5f) << "it wakes after the steps";

        // It approaches at min(distance, 10) units a second and hovers once its step is below 0.1.
        AirplaneBody& plane = *run.Plane();
        // Starts above the limit, so the check after the loop fails if no approach was seen at
        // all.
        float lastStep = 1.0f;
        for (int frame = 0; frame < 300 && run.main->state == State::ENTER; ++frame)
        {
            const glm::vec3 from = run.At();
            run.app.Frame();
            const glm::vec3 step = run.At() - from - glm::vec3(0.0f, plane.yVel, 0.0f);
            // The target is the world's centre, so the plane's own position gives the distance.
            // From 12 units away the step is 10 / 60 = 0.167, from 5 it is 5 / 60 = 0.083.
            EXPECT_NEAR(glm::length(step), std::min(glm::length(from), 10.0f) * FRAME, 1e-3f);
            // elapsedTime already includes this frame, while the bobbing was worked out from the
            // time before it.
            EXPECT_NEAR(plane.yVel, FRAME * std::cos((plane.elapsedTime - FRAME) * plane.yFreq), 1e-5f);
            lastStep = plane.centerVelScaler;
            if (run.main->state == State::ENTER)
            {
                ASSERT_GE(lastStep, 0.1f);
            }
        }
        EXPECT_EQ(run.main->state, State::STAY);
        EXPECT_LT(lastStep, 0.1f);
        // Gives the clouds one second to ease to their new factor, as it does not jump there.
        run.app.RunFrames(60);
        for (const AirplaneCloud* cloud : run.Clouds())
        {
            EXPECT_EQ(cloud->ef->tgtValue, c.factor);
            EXPECT_NEAR(cloud->velFactor, c.factor, 0.01f);
            EXPECT_NEAR(cloud->curVel, cloud->velFactor * cloud->curVelRandom, 1e-5f);
        }
    }
    AirplaneBody* old = run.Plane();
    // Called directly and with no frame run after it, to show that the old plane drops out of
    // searches before it is really removed.
    run.main->NextPlane();
    const std::vector<AirplaneBody*> planes = engine::FindObjectsOfType<AirplaneBody>();
    ASSERT_EQ(planes.size(), 1u) << "marked at once, though it lives out the frame";
    EXPECT_NE(planes[0], old);
}

TEST(AirplaneBody, TheEngineLoopComesBackOnceAnotherSoundOnItsChannelHasEnded)
{
    AirplaneRun run;
    AirplaneBody& plane = *run.Plane();
    ASSERT_TRUE(plane.handle);
    EXPECT_EQ(AirplaneRun::On(plane.handle), "jet_loop");
    AudioManager* audio = AudioManager::Instance();
    std::string error;
    const auto scream = engine::LoadAsset<engine::AudioClip>("Sounds/Airplane/scream_en", error);
    ASSERT_TRUE(scream);
    // Played on the plane's own handle, so the scream takes the place of the engine loop.
    audio->PlayManageSE(scream, plane.handle);
    run.app.Frame();
    EXPECT_EQ(AirplaneRun::On(plane.handle), "scream_en");
    // 60 * 9 / 10 is 54 frames, the scream's length. With the frame above, 49 more make 50, so it
    // is still heard; the ten that follow make 60, past its end. The multiplication must come
    // first, as 9 / 10 is 0 in whole numbers.
    run.app.RunFrames(60 * 9 / 10 - 5); // the scream lasts 0.9 s
    EXPECT_EQ(AirplaneRun::On(plane.handle), "scream_en");
    run.app.RunFrames(10);
    EXPECT_EQ(AirplaneRun::On(plane.handle), "jet_loop");
}

// Taps raise a voltage that drains by one each frame, and passing 200 turns the paper plane into a
// rocket for good as far as taps go. The first half follows a single tap until it has faded, the
// second taps quickly enough to get there.
TEST(AirplaneBody, FiveQuickTapsMakeThePaperPlaneARocket)
{
    AirplaneRun run;
    // Three changes lead from the jet past the propeller plane and the helicopter to the paper
    // plane.
    for (int i = 0; i < 3; ++i)
        run.NextPlane();
    AirplaneBody& plane = *run.Plane();
    ASSERT_TRUE(plane.isPaperPlane);
    SequencialObjectController& paper = *plane.paperSOC;
    EXPECT_EQ(AirplaneRun::On(plane.handle), "paper_loop");

    run.Tap(run.MofliAt());
    EXPECT_EQ(paper.seqObjName, "guragura");
    EXPECT_EQ(run.Look(), AirplaneBody::LOOK_TOUCHED);
    EXPECT_EQ(plane.rocketVoltage, 48) << "one less each frame";
    run.app.RunFrames(10);
    EXPECT_EQ(plane.rocketVoltage, 38);
    // Six frames at 15 a second take 0.4 s, or 24 frames here. Ten have passed already, so 30 more
    // leave room to spare.
    run.app.RunFrames(30); // the wobble is six frames at 15 a second
    EXPECT_EQ(paper.seqObjName, "normal");
    EXPECT_TRUE(paper.isPlaying);
    EXPECT_EQ(run.Look(), AirplaneBody::LOOK_NORMAL);
    run.app.RunFrames(10);
    // Eight were left after the 30 frames, so ten more show that the drain stops at 0.
    EXPECT_EQ(plane.rocketVoltage, 0);

    // Taken after the single tap, so what is counted later belongs to the quick taps: together
    // they add one scream.
    const int voices = AirplaneRun::PlayedCount("scream_en");
    for (int tap = 0; tap < 4; ++tap)
        run.Tap(run.MofliAt());
    // Each tap adds 48 after its own drain, so four make 192 when started from 0, and the fifth
    // passes 200.
    EXPECT_EQ(plane.rocketVoltage, 192);
    EXPECT_FALSE(plane.isRocket) << "four taps reach no more than 200";
    EXPECT_EQ(run.Title(), 3);
    run.Tap(run.MofliAt());
    ASSERT_TRUE(plane.isRocket);
    EXPECT_EQ(paper.seqObjName, "rocket");
    EXPECT_EQ(plane.yFreq, 50.0f);
    // The rocket has a title of its own, one more than there are kinds of plane.
    EXPECT_EQ(run.Title(), 4);
    EXPECT_EQ(run.Look(), AirplaneBody::LOOK_FALLING);
    EXPECT_EQ(AirplaneRun::On(plane.handle), "rocket_loop");
    EXPECT_EQ(AirplaneRun::PlayedCount("scream_en"), voices + 1);
    for (const AirplaneCloud* cloud : run.Clouds())
        EXPECT_EQ(cloud->ef->tgtValue, 10.0f);

    const int voltage = plane.rocketVoltage;
    run.Tap(run.MofliAt());
    // Just the drain of the two frames a tap takes, with nothing added.
    EXPECT_EQ(plane.rocketVoltage, voltage - 2) << "a rocket takes no more taps";
    EXPECT_EQ(paper.seqObjName, "rocket");
    EXPECT_EQ(AirplaneRun::PlayedCount("scream_en"), voices + 1);
    run.app.RunFrames(60);
    EXPECT_EQ(AirplaneRun::On(plane.handle), "rocket_loop");
    EXPECT_EQ(run.main->state, State::STAY);
    EXPECT_LT(glm::length(run.At()), 1.0f) << "it shivers about the centre";
}

// Falling comes before everything else the plane does: it wins over the touched look and over the
// approach, and ends when the finger lifts.
TEST(AirplaneBody, AHeldTailMakesThePlaneShiverDownWhateverTheCardsState)
{
    AirplaneRun run;
    ASSERT_TRUE(run.RunUntil(State::STAY));
    AirplaneBody& plane = *run.Plane();
    const glm::vec3 tail = plane.GetGameObject().FindChild("Tail")->GetTransform().Position();
    // The finger stays down until the Up below, through all the frames in between.
    run.Touch(1, engine::TouchAction::Down, tail);
    ASSERT_TRUE(plane.isFalling);
    EXPECT_FALSE(plane.IsGrabbed());
    EXPECT_EQ(run.Look(), AirplaneBody::LOOK_FALLING);
    EXPECT_EQ(AirplaneRun::On(plane.handle), "scream_en");
    plane.TouchMofli(true);
    EXPECT_EQ(run.Look(), AirplaneBody::LOOK_FALLING) << "no touched look while falling";

    const glm::vec3 from = run.At();
    run.app.RunFrames(60);
    // The shiver moves the plane a little on both axes, hence the wide tolerance.
    EXPECT_NEAR(run.At().y, from.y - 1.0f, 0.15f) << "one unit a second";
    EXPECT_NEAR(run.At().x, from.x, 0.15f);
    // Set by hand to show that a falling plane neither flies to the centre nor changes the state
    // by arriving.
    run.main->state = State::ENTER;
    run.app.RunFrames(60);
    EXPECT_EQ(run.main->state, State::ENTER) << "no arrival while falling";
    EXPECT_NEAR(run.At().y, from.y - 2.0f, 0.15f);

    // The finger lifts where it first touched, by now about two units above the tail, and the hold
    // ends all the same.
    run.Touch(1, engine::TouchAction::Up, tail);
    EXPECT_FALSE(plane.isFalling);
    EXPECT_EQ(run.Look(), AirplaneBody::LOOK_NORMAL);
    EXPECT_EQ(AirplaneRun::On(plane.handle), "jet_loop");
    const float low = run.At().y;
    run.app.RunFrames(10);
    EXPECT_GT(run.At().y, low) << "back toward the centre";
}

TEST(AirplaneBody, APaperPlaneWithoutItsLooksTakesTapsAndIsReportedAtCreation)
{
    AirplaneRun run;
    engine::GameObject& object = engine::GameObject::Create("Bare");
    // Inactive while the component is added, so that the flag is set and the log is captured
    // before the plane wakes and reports what it lacks.
    object.SetActive(false);
    AirplaneBody& bare = object.AddComponent<AirplaneBody>();
    bare.isPaperPlane = true;
    engine::CaptureLog log;
    object.SetActive(true);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Bare: a paper plane without"));
    const int voices = AirplaneRun::PlayedCount("scream_");
    // No frame passes between the calls, so nothing drains from the voltage.
    for (int tap = 0; tap < 5; ++tap)
        bare.TouchMofliPaperPlane();
    EXPECT_TRUE(bare.isRocket) << "the taps still count";
    EXPECT_EQ(AirplaneRun::PlayedCount("scream_"), voices);
    bare.SetFallDown(true);
    EXPECT_TRUE(bare.isFalling);
    // One frame with no looks, titles or sounds attached must pass without an error.
    run.app.Frame();
    AirplaneRun::ExpectNoErrors(log);
}

TEST(AirplaneCloud, ACloudOutOfViewComesBackAtTheLeftEdgeAfterItsInterval)
{
    AirplaneRun run;
    AirplaneCloud& cloud = *run.Clouds()[1];
    const float before = cloud.GetTransform().Position().x;
    run.app.RunFrames(30);
    // Thirty frames are half a second, hence the factor 0.5.
    EXPECT_NEAR(cloud.GetTransform().Position().x, before + cloud.curVel * 0.5f, 1e-3f);
    // Past the right edge, so the cloud leaves the view without having to drift there.
    cloud.GetTransform().SetPosition({13.0f, 1.0f, 0.0f});
    run.app.Frame(); // the drawing of this frame no longer sees it
    ASSERT_TRUE(cloud.isStageOut);
    const glm::vec3 left = cloud.GetTransform().Position();
    run.app.RunFrames(110);
    EXPECT_TRUE(cloud.isStageOut);
    EXPECT_EQ(cloud.GetTransform().Position(), left) << "it waits where it left";
    // Set just before the cloud returns, so the two numbers are still unused then: the first
    // decides its height, the second its speed.
    run.Script({0.25, 0.75});
    // Continues the count from the 110 frames already waited, so that it can be compared with the
    // 120 of two seconds.
    int frames = 110;
    while (cloud.isStageOut && frames < 130)
    {
        run.app.Frame();
        ++frames;
    }
    EXPECT_NEAR(frames, 120, 1) << "back after 2 s";
    // Placed at (xPos, -2 + 0.25 * 6) and given a speed of 0.5 + 0.75.
    EXPECT_EQ(cloud.GetTransform().Position(), glm::vec3(cloud.xPos, -0.5f, 0.0f));
    EXPECT_NEAR(cloud.curVelRandom, 1.25f, 1e-5f);
    EXPECT_NEAR(cloud.curVel, 1.25f * cloud.velFactor, 1e-5f);
    run.app.Frame();
    EXPECT_NEAR(cloud.GetTransform().Position().x, cloud.xPos + cloud.curVel * FRAME, 1e-4f);
    EXPECT_EQ(cloud.xPos, -12.5f);
}

TEST(AirplaneMain, TheNameAndColourButtonsHideTheTitleAndBlackenThePlane)
{
    AirplaneRun run;
    EXPECT_EQ(run.loadErrors, 0);
    CardSceneRun::ExpectNameButtonTogglesTitle();
    ToolMenu* menu = engine::FindObjectOfType<ToolMenu>();

    const auto* body = run.Plane()->GetComponent<engine::SpriteRenderer>();
    // A picture two levels below the plane, to show that the colour reaches its parts and not just
    // its body.
    const auto* mofli =
        run.Plane()->GetGameObject().FindChild("Mofli")->FindChild("Normal")->GetComponent<engine::SpriteRenderer>();
    EXPECT_EQ(body->color, engine::Color::White());
    menu->OnClickColorButton();
    EXPECT_EQ(body->color, engine::Color::Black());
    EXPECT_EQ(mofli->color, engine::Color::Black());
    // The two pictures above go away with their plane, so a new one is fetched after this.
    run.Exit();
    // One more frame lets the new plane start up and take on the colour before it is looked at.
    run.app.Frame();
    const auto* next = run.Plane()->GetComponent<engine::SpriteRenderer>();
    EXPECT_EQ(next->color, engine::Color::Black()) << "a new plane comes in black too";
    menu->OnClickColorButton();
    EXPECT_EQ(next->color, engine::Color::White());
}
