/*
 * Builds a small card by hand from engine objects and checks the train's rules with exact numbers:
 * release speed, speed gain, zones, sounds, air, looping and seating. Open makes the world and
 * Close tears it down, so that one test can run a table of cases on fresh cards. Touches go in as
 * injected input, each followed by a frame that delivers it. To reach a case directly, tests also
 * place the train, set its velocity, or script the random numbers.
 */
#include "cards/Shinkansen/ShinkansenAir.h"
#include "cards/Shinkansen/ShinkansenBody.h"
#include "cards/Shinkansen/ShinkansenMain.h"
#include "cards/Shinkansen/ShinkansenPassenger.h"
#include "cards/Shinkansen/ShinkansenSound.h"
#include "cards/Shinkansen/ShinkansenWindow.h"
#include "core/audio/AudioChannel.h"
#include "core/audio/AudioManager.h"
#include "engine/assets/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Physics2DRaycaster.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Screen.h"
#include "touch/sequence/ActiveObjectSelector.h"
#include "touch/sequence/SequencialObjectController.h"
#include "touch/vyx/VyxElement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{

std::shared_ptr<engine::AudioClip> MakeClip(const std::string& name)
{
    auto clip = std::make_shared<engine::AudioClip>();
    // Playing() tells the clips apart by this name, so each one needs its own.
    clip->name = name;
    clip->sampleRate = 8000;
    clip->samples.assign(8000 * 5, 0.25f); // still sounding when a test looks
    return clip;
}

// A sequence of a single frame: the tests ask which name is playing, not what it shows.
SequencialObject Sequence(const std::string& name, engine::GameObject& frame, bool loop)
{
    SequencialObject record;
    record.name = name;
    record.objList = {frame};
    record.loopable = loop;
    return record;
}

// The card on a headless 800 x 600 screen whose camera shows 300 units of height, so world (0, 0) is pixel
// (400, 300) and a unit is two pixels: the train's bounds at +-170 lie on screen. The train (60 x 20 units) carries
// `windows` seats in a row; the passengers start off the train, each with a normal and a touched face.
class ShinkansenTest : public ::testing::Test
{
protected:
    // The seats lie at y = 5 with touch circles of radius 3, so they reach down to y = 2; the grip
    // at y = -6 is below them and still inside the train's box, which ends at y = -10 and x = -30.
    static constexpr glm::vec2 GRIP{-25.0f, -6.0f}; // a point of the train away from every seat

    // Also runs after tests that have already called Close themselves, so Close has to bear being
    // called twice.
    void TearDown() override { Close(); }

    // Ends the run, so that a table of cases can open a fresh one per case.
    void Close()
    {
        // The app is null on a second call. The input system must still exist here to be taken
        // out, so it is freed after the app.
        if (app)
            app->RemoveSystem(*input);
        // Built on a reference to the app, so it has to go before the app does.
        audioSystem.reset();
        app.reset();
        input.reset();
        // These pointers lead into the destroyed scene, and Open appends to the list: anything
        // left over would shift the window indices of the next case.
        windows.clear();
        // Input, screen and random source are shared by the whole process and would otherwise
        // carry one test's touches, size or scripted numbers into the next.
        engine::Input::Reset();
        engine::Screen::Reset();
        engine::Random::Replace(nullptr);
    }

    // Does not close an earlier card: a test that opens more than once has to call Close in
    // between.
    void Open(int windowCount = 4, int passengerCount = 4, float frameTime = 1.0f / 60.0f, bool withBody = true)
    {
        engine::AudioMixer::Shared().Reset();
        engine::Screen::Reset();
        engine::Screen::SetSize(800, 600);
        engine::ApplicationSettings settings;
        settings.frameTime = frameTime;
        app = std::make_unique<engine::Application>(settings);
        audioSystem = std::make_unique<engine::AudioSystem>(*app);
        input = std::make_unique<engine::InputSystem>(false);
        app->AddSystem(*input);
        app->CreateScene("Shinkansen");
        app->Frame();

        engine::GameObject& cam = engine::GameObject::Create("Main Camera");
        cam.SetTag(engine::Camera::MAIN_TAG);
        cam.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
        // This is half the visible height: 2 x 150 = 300 units over 600 pixels gives the factor 2
        // in Pixel(). The two must change together.
        cam.AddComponent<engine::Camera>().orthographicSize = 150.0f;
        cam.AddComponent<engine::Physics2DRaycaster>();
        engine::GameObject::Create("EventSystem").AddComponent<engine::EventSystem>().pixelDragThreshold = 10;
        audio = &engine::GameObject::Create("AudioManager").AddComponent<AudioManager>();

        engine::GameObject& card = engine::GameObject::Create("Card");
        // Kept inactive while it is put together and switched on at the end, when windows,
        // passengers, sequences and sounds are all in place.
        card.SetActive(false);
        main = &card.AddComponent<ShinkansenMain>();

        trainObject = &engine::GameObject::Create("Train", &card.GetTransform());
        if (withBody)
        {
            rigidbody = &trainObject->AddComponent<engine::Rigidbody2D>();
            // Without gravity and with height and rotation frozen, x is the one direction left to
            // the physics, so the train keeps the height a test gives it.
            rigidbody->SetGravityScale(0.0f);
            rigidbody->SetConstraints(engine::RigidbodyConstraints2D::FreezePositionY |
                                      engine::RigidbodyConstraints2D::FreezeRotation);
        }
        trainObject->AddComponent<engine::BoxCollider2D>().SetSize({60.0f, 20.0f});
        trainObject->AddComponent<VyxElement>();
        train = &trainObject->AddComponent<ShinkansenBody>();
        for (int i = 0; i < windowCount; ++i)
        {
            engine::GameObject& window =
                engine::GameObject::Create("Window" + std::to_string(i), &trainObject->GetTransform());
            // Four windows stand at x = -15, -5, 5 and 15 in index order. The spacing of 10 keeps
            // passenger circles of radius 3 from overlapping, so a touch on one seat reaches one
            // passenger.
            window.GetTransform().SetLocalPosition({-15.0f + 10.0f * static_cast<float>(i), 5.0f, 0.0f});
            windows.push_back(&window.AddComponent<ShinkansenWindow>());
        }
        for (int i = 0; i < passengerCount; ++i)
            main->passengers.emplace_back(MakePassenger(i));

        engine::GameObject& airObject = engine::GameObject::Create("Air", &card.GetTransform());
        // Differs from the train in both x and height, so that the air test can tell which of the
        // two is taken over.
        airObject.GetTransform().SetPosition({30.0f, 80.0f, 0.0f});
        air = &airObject.AddComponent<ShinkansenAir>();
        player = &airObject.AddComponent<SequencialObjectController>();
        player->seqObjList = {Sequence("air", engine::GameObject::Create("Puff", &airObject.GetTransform()), true),
                              Sequence("none", engine::GameObject::Create("Still", &airObject.GetTransform()), false)};

        sound = &engine::GameObject::Create("Sound", &card.GetTransform()).AddComponent<ShinkansenSound>();
        // The order must follow the values of the enum, because Set() uses the state as an index
        // into this list.
        sound->soundSets = {{ShinkansenAppearanceState::APPEAR, MakeClip("appear"), std::nullopt},
                            {ShinkansenAppearanceState::NORMAL, MakeClip("running"), std::nullopt},
                            {ShinkansenAppearanceState::DISAPPEAR, MakeClip("disappear"), std::nullopt}};
        card.SetActive(true);
        app->Frame();
    }

    // Leaves the passenger inactive, without a parent and far from the train. Showing it and
    // putting it in a window is the card's own work, which the seating tests check.
    ShinkansenPassenger* MakePassenger(int index)
    {
        engine::GameObject& object = engine::GameObject::Create("Passenger" + std::to_string(index));
        object.GetTransform().SetPosition({150.0f, -100.0f, 0.0f});
        object.SetActive(false);
        object.AddComponent<engine::CircleCollider2D>().SetRadius(3.0f);
        object.AddComponent<engine::SpriteRenderer>().sortingOrder = 5; // hit before the train under it
        object.AddComponent<VyxElement>();
        auto& passenger = object.AddComponent<ShinkansenPassenger>();
        auto& faces = object.AddComponent<ActiveObjectSelector>();
        // The order matters: index 0 is the normal face and index 1 the touched one, matching the
        // FACE_ constants the tests compare with.
        faces.objArray = {engine::GameObject::Create("Face", &object.GetTransform()),
                          engine::GameObject::Create("Touched", &object.GetTransform())};
        faces.defaultObj = faces.objArray[0];
        return &passenger;
    }

    // The grip of a train at the origin, (-25, -6), becomes pixel (350, 288).
    static glm::vec2 Pixel(glm::vec2 world) { return world * 2.0f + glm::vec2(400.0f, 300.0f); }
    // Always finger 1. The frame run here delivers the touch, so its effect can be checked as soon
    // as this returns.
    void Touch(engine::TouchAction action, glm::vec2 world)
    {
        engine::Input::InjectTouch(1, action, Pixel(world));
        app->Frame();
    }
    // Worked out anew on each call, as the train may have moved between press and release.
    glm::vec2 Grip() const { return glm::vec2(trainObject->GetTransform().Position()) + GRIP; }

    // A press on the train, then a release while its body moves at vx: the velocity a drag would leave.
    void Flick(float vx)
    {
        Touch(engine::TouchAction::Down, Grip());
        // Must be set before the release, because that is when the velocity decides whether the
        // train runs. It needs the body, so a card opened without one cannot be flicked.
        rigidbody->SetVelocity({vx, 0.0f});
        Touch(engine::TouchAction::Up, Grip());
        app->Frame(); // the element forgets the finger
    }
    // Puts the height back to 0 and leaves the body's velocity as it was.
    void PlaceTrain(float x) { trainObject->GetTransform().SetPosition({x, 0.0f, 0.0f}); }
    float TrainX() const { return trainObject->GetTransform().Position().x; }

    // How many effect channels play the clip now.
    int Playing(const std::string& clip) const
    {
        // Counts channels, not clips: a clip sounding on two channels at once gives 2, which is
        // how the clatter test sees overlapping sounds.
        int count = 0;
        for (const auto& channel : audio->seChannels)
            count += channel->IsPlaying() && channel->ClipName() == clip;
        return count;
    }
    const ShinkansenSoundSet& Set(ShinkansenAppearanceState state) const
    {
        return sound->soundSets[static_cast<std::size_t>(state)];
    }
    // Entry i belongs to passenger i and is null for one without a seat.
    std::vector<engine::Transform*> Seats() const
    {
        std::vector<engine::Transform*> seats;
        for (const auto& passenger : main->passengers)
            seats.push_back(passenger->GetTransform().Parent());
        return seats;
    }

    std::unique_ptr<engine::Application> app;
    std::unique_ptr<engine::AudioSystem> audioSystem;
    std::unique_ptr<engine::InputSystem> input;
    // This pointer and those below lead into the scene and do not own what they point to. Close
    // clears the window list alone, so the others must not be used again until Open has set them.
    AudioManager* audio = nullptr;
    ShinkansenMain* main = nullptr;
    engine::GameObject* trainObject = nullptr;
    // Stays null when the card is opened without a body.
    engine::Rigidbody2D* rigidbody = nullptr;
    ShinkansenBody* train = nullptr;
    std::vector<ShinkansenWindow*> windows;
    ShinkansenAir* air = nullptr;
    SequencialObjectController* player = nullptr;
    ShinkansenSound* sound = nullptr;
};

} // namespace

TEST_F(ShinkansenTest, TheCardStartsStoppedWithEveryPassengerSeatedInItsOwnWindow)
{
    Open();
    EXPECT_EQ(main->curState(), ShinkansenState::STOP);
    EXPECT_EQ(train->appearanceState(), ShinkansenAppearanceState::NORMAL);
    EXPECT_EQ(player->seqObjName, "none");
    std::vector<engine::Transform*> seats = Seats();
    for (std::size_t i = 0; i < seats.size(); ++i)
    {
        SCOPED_TRACE("passenger " + std::to_string(i));
        ASSERT_NE(seats[i], nullptr);
        EXPECT_NE(seats[i]->GetGameObject().GetComponent<ShinkansenWindow>(), nullptr);
        EXPECT_TRUE(main->passengers[i]->GetGameObject().ActiveSelf());
        EXPECT_EQ(main->passengers[i]->GetTransform().LocalPosition(), glm::vec3(0.0f));
        // Compares a seat with those before it, so each pair is looked at once.
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_NE(seats[i], seats[j]) << "one passenger a window";
    }
}

struct FlickCase
{
    float velocity;
    ShinkansenState expected;
};

TEST_F(ShinkansenTest, AReleaseFasterThanThirtyFiveUnitsASecondRunsTheTrainByItsSign)
{
    // Each bound is tried at its exact value and a hundredth beyond it, on both sides, so a
    // comparison that let 35 itself through would fail.
    const FlickCase cases[] = {{35.0f, ShinkansenState::STOP},  {35.01f, ShinkansenState::RUN_RIGHT},
                               {-35.0f, ShinkansenState::STOP}, {-35.01f, ShinkansenState::RUN_LEFT},
                               {0.0f, ShinkansenState::STOP},   {90.0f, ShinkansenState::RUN_RIGHT}};
    for (const FlickCase& c : cases)
    {
        SCOPED_TRACE(c.velocity);
        // A fresh card for each row, so that a run started by one release cannot colour the next.
        Open();
        Flick(c.velocity);
        EXPECT_EQ(main->curState(), c.expected);
        Close();
    }
}

TEST_F(ShinkansenTest, ARunningTrainClosesAHundredthOfTheGapToTopSpeedEachRenderedFrameAtAnyFrameRate)
{
    // The same figures are expected at both frame times; a gain scaled by time would come out
    // twice as large in the second round.
    for (const float frameTime : {1.0f / 60.0f, 1.0f / 30.0f})
    {
        SCOPED_TRACE(frameTime);
        Open(4, 4, frameTime);
        PlaceTrain(-100.0f);
        Flick(40.0f); // runs right: the frame of the release and the one after each take a step
        // 40 + 1460 / 100 = 54.6 after the frame of the release, then 54.6 + 1445.4 / 100 = 69.054
        // after the frame that ends Flick.
        float expected = 40.0f + (1500.0f - 40.0f) / 100.0f;
        expected += (1500.0f - expected) / 100.0f;
        EXPECT_NEAR(rigidbody->Velocity().x, expected, 1e-3f);
        // Two more steps take 69.054 to about 83.363 and then 97.530: the gain shrinks as the gap
        // to 1500 closes.
        for (int i = 0; i < 2; ++i)
        {
            app->Frame();
            expected += (1500.0f - expected) / 100.0f;
        }
        EXPECT_NEAR(rigidbody->Velocity().x, expected, 1e-3f) << "per frame, not per second";

        main->ChangeState(ShinkansenState::RUN_LEFT);
        // Set after the change of state, so that the next frame takes one step from a known speed:
        // -40 - 14.6 = -54.6.
        rigidbody->SetVelocity({-40.0f, 0.0f});
        app->Frame();
        EXPECT_NEAR(rigidbody->Velocity().x, -40.0f + (40.0f - 1500.0f) / 100.0f, 1e-3f);

        main->ChangeState(ShinkansenState::STOP);
        rigidbody->SetVelocity({-20.0f, 0.0f});
        app->Frame();
        EXPECT_NEAR(rigidbody->Velocity().x, -20.0f, 1e-3f) << "a stopped train is left to the physics";
        Close();
    }
}

struct ZoneCase
{
    ShinkansenState state;
    float x;
    ShinkansenAppearanceState expected;
};

TEST_F(ShinkansenTest, TheZoneFollowsThePositionAndTheRunWithEveryBoundExcluded)
{
    using S = ShinkansenState;
    using A = ShinkansenAppearanceState;
    // APPEAR lies strictly between 125 and 135 units out, on the side the train comes in from: the
    // left when it runs right, the right when it runs left. At -135 or -125 exactly, a run to the
    // right still gives DISAPPEAR, while -124.9 is already NORMAL. A stopped train has no side to
    // come in from, so both 130 and -130 give DISAPPEAR.
    const ZoneCase cases[] = {
        {S::RUN_RIGHT, -130.0f, A::APPEAR},    {S::RUN_RIGHT, -135.0f, A::DISAPPEAR},
        {S::RUN_RIGHT, -125.0f, A::DISAPPEAR}, {S::RUN_RIGHT, -124.9f, A::NORMAL},
        {S::RUN_RIGHT, 0.0f, A::NORMAL},       {S::RUN_RIGHT, 125.0f, A::DISAPPEAR},
        {S::RUN_RIGHT, 130.0f, A::DISAPPEAR},  {S::RUN_LEFT, 130.0f, A::APPEAR},
        {S::RUN_LEFT, 135.0f, A::DISAPPEAR},   {S::RUN_LEFT, -130.0f, A::DISAPPEAR},
        {S::RUN_LEFT, -125.0f, A::DISAPPEAR},  {S::STOP, 130.0f, A::DISAPPEAR},
        {S::STOP, -130.0f, A::DISAPPEAR},      {S::STOP, 124.0f, A::NORMAL},
        {S::STOP, -125.0f, A::DISAPPEAR},
    };
    Open();
    for (const ZoneCase& c : cases)
    {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.state)) + " at " + std::to_string(c.x));
        // The state has to be set before the check, as the same x can give another zone in another
        // state.
        main->ChangeState(c.state);
        PlaceTrain(c.x);
        // Called directly and without a frame, so that neither motion nor the loop can shift the
        // position under test.
        train->CheckAppearanceState();
        EXPECT_EQ(train->appearanceState(), c.expected);
    }
}

TEST_F(ShinkansenTest, AStoppedTrainAtOneThirtyComesInWithItsSoundWhenFlickedLeftAndStaysSilentFlickedRight)
{
    Open();
    PlaceTrain(130.0f);
    // Lets the card take in the new position while the train still stands, so the flick starts
    // from the DISAPPEAR zone.
    app->Frame();
    ASSERT_EQ(train->appearanceState(), ShinkansenAppearanceState::DISAPPEAR);
    EXPECT_EQ(Playing("disappear"), 0) << "a stopped train makes no sound going out";

    Flick(-40.0f);
    EXPECT_EQ(main->curState(), ShinkansenState::RUN_LEFT);
    EXPECT_EQ(train->appearanceState(), ShinkansenAppearanceState::APPEAR);
    EXPECT_EQ(Playing("appear"), 1);
    EXPECT_EQ(player->seqObjName, "air") << "coming in, the air streams";
    Close();

    Open();
    PlaceTrain(130.0f);
    app->Frame();
    // At 130 a run to the right is on its way out, so the zone stays what it was and no sound is
    // expected.
    Flick(40.0f);
    EXPECT_EQ(main->curState(), ShinkansenState::RUN_RIGHT);
    EXPECT_EQ(train->appearanceState(), ShinkansenAppearanceState::DISAPPEAR);
    EXPECT_EQ(Playing("appear") + Playing("disappear") + Playing("running"), 0);
    EXPECT_EQ(player->seqObjName, "none");
    // The train leaves on the right and comes back on the left, so x falling to 0 or below marks
    // the jump.
    for (int i = 0; i < 60 && TrainX() > 0.0f; ++i)
        app->Frame();
    ASSERT_LT(TrainX(), -100.0f) << "it re-entered at the left";
    // It re-enters near -170, short of the APPEAR band between -135 and -125, and needs more
    // frames to reach it.
    for (int i = 0; i < 120 && train->appearanceState() != ShinkansenAppearanceState::APPEAR; ++i)
        app->Frame();
    EXPECT_EQ(train->appearanceState(), ShinkansenAppearanceState::APPEAR);
    EXPECT_EQ(Playing("appear"), 1);
}

TEST_F(ShinkansenTest, TouchingARunningTrainEndsItsRunAirAndPassSoundsButLetsTheClatterPlayOut)
{
    Open();
    // Just outside the APPEAR band, so a run to the right passes through APPEAR and then into
    // NORMAL, and both sounds get their turn.
    PlaceTrain(-140.0f);
    app->Frame();
    Flick(60.0f);
    sound->elapsedSeconds = 1.0f;
    for (int i = 0; i < 120 && train->appearanceState() != ShinkansenAppearanceState::NORMAL; ++i)
        app->Frame();
    ASSERT_EQ(train->appearanceState(), ShinkansenAppearanceState::NORMAL);
    EXPECT_EQ(Playing("appear"), 1);
    EXPECT_EQ(Playing("running"), 1) << "more than 0.4 s passed since the last clatter: it sounds at once";
    EXPECT_EQ(player->seqObjName, "air");

    Touch(engine::TouchAction::Down, Grip());
    EXPECT_EQ(main->curState(), ShinkansenState::STOP);
    EXPECT_EQ(player->seqObjName, "none");
    EXPECT_EQ(Playing("appear"), 0);
    EXPECT_EQ(Playing("running"), 1);
    // The speed is compared with itself a frame later and not with zero, since the body may still
    // be rolling. A running train would gain a hundredth of its gap to 1500 in that frame.
    const float held = rigidbody->Velocity().x;
    app->Frame();
    EXPECT_LE(rigidbody->Velocity().x, held) << "the card no longer drives the speed";
    Touch(engine::TouchAction::Up, Grip());
}

TEST_F(ShinkansenTest, TheClatterStartsAfreshOnAChannelOfItsOwnEachTimeMoreThanFourTenthsOfASecondPass)
{
    Open();
    PlaceTrain(-100.0f);
    app->Frame();
    // With the clock at zero, a clatter is due after a little more than 24 frames of 1/60 s and
    // the next after about 48. A third would need some 72, more than the frames of the flick and
    // the loop together.
    sound->elapsedSeconds = 0.0f;
    // Just over the release bound of 35, so the train runs but starts slowly.
    Flick(36.0f);
    // Set after the flick, as it could otherwise pull the release speed below 35.
    rigidbody->SetDrag(50.0f); // keeps the train within sight for the whole test
    int clatters = 0;
    int frames = 0;
    for (; frames < 60; ++frames)
    {
        const int before = Playing("running");
        app->Frame();
        // A start shows as a rise in the number of channels playing the clip. The clips last five
        // seconds, so none ends within the loop and hides a new one.
        clatters += Playing("running") > before;
    }
    EXPECT_EQ(clatters, 2) << "one after 0.4 s, the next 0.4 s later, none again within the second";
    EXPECT_EQ(Playing("running"), 2) << "both still play: the first was not cut";
    EXPECT_FALSE(Set(ShinkansenAppearanceState::NORMAL).handle) << "the clatter's channel is not kept";
}

TEST_F(ShinkansenTest, BeyondTheLoopBoundTheTrainReentersAtTheOtherSideAndEveryPassengerIsReseated)
{
    struct WrapCase
    {
        float start;
        float velocity;
        float reentry;
    };
    for (const WrapCase& c : {WrapCase{165.0f, 90.0f, -170.0f}, WrapCase{-165.0f, -90.0f, 170.0f}})
    {
        SCOPED_TRACE(c.velocity);
        Open(4, 4);
        PlaceTrain(c.start);
        app->Frame();
        Flick(c.velocity);
        // Window keys 0.9, 0.1, 0.5, 0.3: the windows in key order are 1, 3, 2, 0.
        engine::Random::Replace(std::make_unique<engine::ScriptedRandom>(std::vector<double>{0.9, 0.1, 0.5, 0.3}));
        // The first wait ends near the loop bound, the second once the train is across. The
        // tolerance of 5 units covers the way made around the jump: 90 units a second is 1.5 a
        // frame, a little more as the train speeds up.
        for (int i = 0; i < 30 && std::abs(TrainX()) < 169.0f; ++i)
            app->Frame();
        for (int i = 0; i < 30 && std::abs(TrainX() - c.reentry) > 5.0f; ++i)
            app->Frame();
        EXPECT_NEAR(TrainX(), c.reentry, 5.0f);
        EXPECT_NEAR(trainObject->GetTransform().Position().y, 0.0f, 1e-4f) << "y kept";
        const std::vector<engine::Transform*> seats = Seats();
        // Passenger i takes the i-th window in key order: passenger 0 gets window 1 with the
        // lowest key, 0.1, and passenger 3 gets window 0 with 0.9.
        const int order[] = {1, 3, 2, 0};
        for (std::size_t i = 0; i < seats.size(); ++i)
            EXPECT_EQ(seats[i], &windows[static_cast<std::size_t>(order[i])]->GetTransform()) << "passenger " << i;
        engine::Random::Replace(nullptr);
        Close();
    }
}

TEST_F(ShinkansenTest, PassengersLookTheWayTheTrainRunsKeepTheirLookWhenItStopsAndPullAFaceWhileTouched)
{
    Open(4, 1);
    ShinkansenPassenger& passenger = *main->passengers[0];
    const auto& faces = *passenger.GetGameObject().GetComponent<ActiveObjectSelector>();
    main->ChangeState(ShinkansenState::RUN_RIGHT);
    EXPECT_EQ(passenger.GetTransform().LocalScale(), glm::vec3(-1.0f, 1.0f, 1.0f));
    main->ChangeState(ShinkansenState::STOP);
    EXPECT_EQ(passenger.GetTransform().LocalScale(), glm::vec3(-1.0f, 1.0f, 1.0f));
    main->ChangeState(ShinkansenState::RUN_LEFT);
    EXPECT_EQ(passenger.GetTransform().LocalScale(), glm::vec3(1.0f, 1.0f, 1.0f));
    // Stopped for a frame before the touch, so that the seat read next holds still between press
    // and release.
    main->ChangeState(ShinkansenState::STOP);
    app->Frame();

    const glm::vec2 seat(passenger.GetTransform().Position());
    Touch(engine::TouchAction::Down, seat);
    EXPECT_EQ(faces.CurObjIndex(), ShinkansenPassenger::FACE_TOUCHED);
    EXPECT_TRUE(faces.objArray[1]->ActiveSelf());
    EXPECT_FALSE(faces.objArray[0]->ActiveSelf());
    Touch(engine::TouchAction::Up, seat);
    EXPECT_EQ(faces.CurObjIndex(), ShinkansenPassenger::FACE_NORMAL);
    EXPECT_TRUE(faces.objArray[0]->ActiveSelf());
    EXPECT_EQ(main->curState(), ShinkansenState::STOP) << "touching a passenger leaves the train alone";
}

TEST_F(ShinkansenTest, AirKeepsToTheTrainsHeightAndItsOwnSide)
{
    Open();
    trainObject->GetTransform().SetPosition({-20.0f, 12.0f, 0.0f});
    app->Frame();
    const glm::vec3 puffs = air->GetTransform().Position();
    EXPECT_FLOAT_EQ(puffs.y, 12.0f);
    EXPECT_FLOAT_EQ(puffs.x, 30.0f);
}

TEST_F(ShinkansenTest, FewerWindowsThanPassengersSeatsThoseThatFitAndSaysSoOnce)
{
    // Capturing has to begin before Open, because the passengers are first seated there and the
    // warning comes with it.
    engine::CaptureLog log;
    Open(2, 3);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "2 windows for 3 passengers"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    int seated = 0;
    // Passengers are made without a parent, so having one means being seated.
    for (const auto& passenger : main->passengers)
        seated += passenger->GetTransform().Parent() != nullptr;
    EXPECT_EQ(seated, 2);
    // Emptied so that the count below sees nothing but what the second seating logs.
    log.Clear();
    main->RelocatePassengers();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
    // The grip is then at x = 160 - 25 = 135, pixel 670 of 800, so the press still lands on the
    // screen.
    PlaceTrain(160.0f);
    Flick(0.0f);
    EXPECT_EQ(main->curState(), ShinkansenState::STOP) << "still playable";
}

TEST_F(ShinkansenTest, ATrainWithoutABodyWarnsOnceAndStaysStopped)
{
    engine::CaptureLog log;
    Open(4, 4, 1.0f / 60.0f, false);
    // Press and release are sent by hand, since Flick would set the velocity of a body that is not
    // there.
    Touch(engine::TouchAction::Down, Grip());
    Touch(engine::TouchAction::Up, Grip());
    // Further frames give a warning raised on every frame the chance to repeat and break the count
    // of one.
    app->RunFrames(3);
    EXPECT_EQ(main->curState(), ShinkansenState::STOP);
    int warnings = 0;
    for (const auto& record : log.records)
        warnings += record.message.find("no Rigidbody2D") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}
