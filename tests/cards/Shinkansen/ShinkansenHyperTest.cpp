/*
 * Builds small hyper trains in code and checks seating, wrapping, colours, zones, sounds, drawing
 * order and tuning without the real scene. SetUp creates the engine systems, camera, audio manager
 * and an inactive card; AddTrain puts wired trains on that card, and Start activates it once
 * everything is in place. Touch, Flick and Grip drive a train through real input, while scripted
 * random numbers make seats and colours predictable. Tests reserve room in trains before adding,
 * since the references AddTrain returns point into that vector. TearDown resets the global state
 * shared between tests.
 */
#include "cards/Shinkansen/ObjectByEqualIntervalSorter.h"
#include "cards/Shinkansen/ShinkansenAirHyper.h"
#include "cards/Shinkansen/ShinkansenBodyDataHyper.h"
#include "cards/Shinkansen/ShinkansenBodyHyper.h"
#include "cards/Shinkansen/ShinkansenControllerHyper.h"
#include "cards/Shinkansen/ShinkansenPassengerHyper.h"
#include "cards/Shinkansen/ShinkansenSotringController.h"
#include "cards/Shinkansen/ShinkansenSoundHyper.h"
#include "cards/Shinkansen/ShinkansenWindowHyper.h"
#include "cards/Shinkansen/ShinkansenWindowPositionDataHyper.h"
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

// The name matters, since Playing finds a sound by it. The 40,000 samples at 8,000 a second last
// five seconds on one channel, so a clip is still sounding when a test counts it a few frames
// later.
std::shared_ptr<engine::AudioClip> MakeClip(const std::string& name)
{
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = name;
    clip->sampleRate = 8000;
    clip->samples.assign(8000 * 5, 0.25f);
    return clip;
}

SequencialObject Sequence(const std::string& name, engine::GameObject& frame, bool loop)
{
    SequencialObject record;
    record.name = name;
    record.objList = {frame};
    record.loopable = loop;
    return record;
}

// Trains start in blue, which is not among the colours they can draw. A train that is still blue
// has therefore not been recoloured.
const engine::Color RED{1.0f, 0.0f, 0.0f, 1.0f};
const engine::Color GREEN{0.0f, 1.0f, 0.0f, 1.0f};
const engine::Color BLUE{0.0f, 0.0f, 1.0f, 1.0f};

// One hyper train as the scene holds it: one car (outline and colour layer) with `seats` seats and their
// placement markers, passengers that start off the train, its own air and sound.
struct Train
{
    // These are plain pointers into the scene, which owns the objects. They must not be used once
    // TearDown has reset the application.
    engine::GameObject* root = nullptr;
    ShinkansenBodyHyper* body = nullptr;
    engine::Rigidbody2D* rigidbody = nullptr;
    ShinkansenBodyDataHyper* car = nullptr;
    ShinkansenWindowPositionDataHyper* seatsData = nullptr;
    ShinkansenAirHyper* air = nullptr;
    SequencialObjectController* player = nullptr;
    ShinkansenSoundHyper* sound = nullptr;

    // Lists the passengers' parents in passenger order, so entry i tells where passenger i sits.
    // Before seating, the parent is the card.
    std::vector<engine::Transform*> Seats() const
    {
        std::vector<engine::Transform*> seats;
        for (const auto& passenger : body->passengers)
            seats.push_back(passenger->GetTransform().Parent());
        return seats;
    }
    float X() const { return root->GetTransform().Position().x; }
    int Order(const char* child) const
    {
        return root->FindChild(child)->GetComponent<engine::SpriteRenderer>()->sortingOrder;
    }
    // The sprite on the root carries the train's place among the trains, such as 1 or 2, rather
    // than an order from its layer band.
    int OwnOrder() const { return root->GetComponent<engine::SpriteRenderer>()->sortingOrder; }
};

// The hyper card on the 800 x 600 screen of the normal card's tests (two pixels a unit, world (0, 0) at the
// centre), with trains 40 x 10 units on tracks of their own.
class ShinkansenHyperTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // The input system is taken out while the application still exists, and the audio system,
        // built on the application, goes before it. The resets afterwards keep screen size,
        // touches and scripted draws from leaking into the next test.
        app->RemoveSystem(*input);
        audioSystem.reset();
        app.reset();
        engine::Input::Reset();
        engine::Screen::Reset();
        engine::Random::Replace(nullptr);
    }

    void SetUp() override
    {
        engine::AudioMixer::Shared().Reset();
        engine::Screen::Reset();
        engine::Screen::SetSize(800, 600);
        app = std::make_unique<engine::Application>();
        audioSystem = std::make_unique<engine::AudioSystem>(*app);
        input = std::make_unique<engine::InputSystem>(false);
        app->AddSystem(*input);
        app->CreateScene("Shinkansen_hyper");
        app->Frame();
        engine::GameObject& cam = engine::GameObject::Create("Main Camera");
        cam.SetTag(engine::Camera::MAIN_TAG);
        cam.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
        // A half height of 150 makes the view 300 units high. On 600 pixels that is two pixels a
        // unit, the factor Pixel uses.
        cam.AddComponent<engine::Camera>().orthographicSize = 150.0f;
        cam.AddComponent<engine::Physics2DRaycaster>();
        engine::GameObject::Create("EventSystem").AddComponent<engine::EventSystem>().pixelDragThreshold = 10;
        audio = &engine::GameObject::Create("AudioManager").AddComponent<AudioManager>();
        card = &engine::GameObject::Create("Card");
        // Kept inactive so that the components added to trains do not start before their
        // references to each other are filled in. Start switches it on.
        card->SetActive(false);
        sorting = &card->AddComponent<ShinkansenSotringController>();
    }

    // The result is a reference into the trains vector, and it dangles if a later call makes the
    // vector grow. A test with two trains must reserve both places first. Call this before Start,
    // so the train is complete when it wakes.
    Train& AddTrain(const std::string& name, float y, int seatCount = 3, int passengerCount = 3)
    {
        Train& t = trains.emplace_back();
        t.root = &engine::GameObject::Create(name, &card->GetTransform());
        t.root->GetTransform().SetPosition({0.0f, y, 0.0f});
        t.root->AddComponent<engine::SpriteRenderer>();
        t.rigidbody = &t.root->AddComponent<engine::Rigidbody2D>();
        t.rigidbody->SetGravityScale(0.0f);
        // With no gravity and with height and rotation frozen, the train can only slide along its
        // track.
        t.rigidbody->SetConstraints(engine::RigidbodyConstraints2D::FreezePositionY |
                                    engine::RigidbodyConstraints2D::FreezeRotation);
        // The box reaches 20 units to either side and 5 up and down; Grip depends on this size.
        t.root->AddComponent<engine::BoxCollider2D>().SetSize({40.0f, 10.0f});
        t.root->AddComponent<VyxElement>();
        t.body = &t.root->AddComponent<ShinkansenBodyHyper>();
        t.body->colors = {RED, GREEN};

        engine::GameObject& carObject = engine::GameObject::Create("Car", &t.root->GetTransform());
        t.car = &carObject.AddComponent<ShinkansenBodyDataHyper>();
        auto& colour =
            engine::GameObject::Create("ve_col", &carObject.GetTransform()).AddComponent<engine::SpriteRenderer>();
        // The layer's colour and curColor below both start blue, so a recolouring has to change
        // the two together.
        colour.color = BLUE;
        t.car->shinkansenBodyCol = colour;
        t.car->shinkansenBody =
            engine::GameObject::Create("ve", &carObject.GetTransform()).AddComponent<engine::SpriteRenderer>();
        t.car->curColor = BLUE;
        t.seatsData = &carObject.AddComponent<ShinkansenWindowPositionDataHyper>();
        for (int i = 0; i < seatCount; ++i)
        {
            engine::GameObject& seat =
                engine::GameObject::Create("Seat" + std::to_string(i), &carObject.GetTransform());
            // Three seats come to rest at x = -10, 0 and 10, all 2 units above the train's middle.
            seat.GetTransform().SetLocalPosition({-10.0f + 10.0f * static_cast<float>(i), 2.0f, 0.0f});
            // Two lists with different fates: windowHypers holds the seats, which stay, and
            // windows holds the markers, which are gone once the train has started.
            t.seatsData->windowHypers.emplace_back(seat.AddComponent<ShinkansenWindowHyper>());
            engine::GameObject& marker =
                engine::GameObject::Create("Marker" + std::to_string(i), &carObject.GetTransform());
            marker.AddComponent<engine::SpriteRenderer>();
            t.seatsData->windows.emplace_back(marker);
        }
        t.body->bodyDatas = {t.car};
        t.body->windowDatas = {t.seatsData};
        for (int i = 0; i < passengerCount; ++i)
        {
            engine::GameObject& rider =
                engine::GameObject::Create(name + "Rider" + std::to_string(i), &card->GetTransform());
            // Riders begin away from the trains and directly under the card, so finding one below
            // a seat proves that the train put it there.
            rider.GetTransform().SetPosition({150.0f, -120.0f, 0.0f});
            rider.AddComponent<engine::SpriteRenderer>();
            rider.AddComponent<engine::CircleCollider2D>().SetRadius(2.0f);
            rider.AddComponent<VyxElement>();
            auto& faces = rider.AddComponent<ActiveObjectSelector>();
            // With its own sprite and these two faces a rider has three sprites, which makes nine
            // for three riders.
            faces.objArray = {engine::GameObject::Create("Face", &rider.GetTransform()),
                              engine::GameObject::Create("Touched", &rider.GetTransform())};
            faces.objArray[0]->AddComponent<engine::SpriteRenderer>();
            faces.objArray[1]->AddComponent<engine::SpriteRenderer>();
            t.body->passengers.emplace_back(rider.AddComponent<ShinkansenPassengerHyper>());
        }

        engine::GameObject& airObject = engine::GameObject::Create(name + "Air", &card->GetTransform());
        t.air = &airObject.AddComponent<ShinkansenAirHyper>();
        // The air knows its train and the train knows its air; both links have to be set, as with
        // the sound further down.
        t.air->body = t.body;
        t.player = &airObject.AddComponent<SequencialObjectController>();
        engine::GameObject& puff = engine::GameObject::Create("Puff", &airObject.GetTransform());
        t.body->airSprits = {puff.AddComponent<engine::SpriteRenderer>()};
        // The names are what the tests read back from seqObjName: \"air\" loops while the air
        // blows, and \"none\" shows the still frame.
        t.player->seqObjList = {
            Sequence("air", puff, true),
            Sequence("none", engine::GameObject::Create("Still", &airObject.GetTransform()), false)};
        t.body->airHyper = t.air;

        t.sound =
            &engine::GameObject::Create(name + "Sound", &card->GetTransform()).AddComponent<ShinkansenSoundHyper>();
        t.sound->body = t.body;
        // The clips carry the train's name in front, so two trains playing the same kind of sound
        // can be told apart by Playing.
        t.sound->soundSets = {{ShinkansenAppearanceHyperState::APPEAR, MakeClip(name + "appear"), std::nullopt},
                              {ShinkansenAppearanceHyperState::NORMAL, MakeClip(name + "running"), std::nullopt},
                              {ShinkansenAppearanceHyperState::DISAPPEAR, MakeClip(name + "disappear"), std::nullopt}};
        t.body->soundHyper = t.sound;
        // Registering the train here puts it in the drawing order that the sorting controller
        // hands out.
        sorting->bodys.emplace_back(t.body);
        return t;
    }

    void Start()
    {
        card->SetActive(true);
        app->Frame();
    }

    // World (0, 0) maps to (400, 300), the middle of the screen, and (-16, 37) maps to (368, 374).
    static glm::vec2 Pixel(glm::vec2 world) { return world * 2.0f + glm::vec2(400.0f, 300.0f); }
    void Touch(engine::TouchAction action, glm::vec2 world)
    {
        engine::Input::InjectTouch(1, action, Pixel(world));
        app->Frame();
    }
    // The point lies inside the 40 x 10 box but below and left of the seats. The nearest rider has
    // radius 2 around (-10, 2), so the touch reaches the train and not a passenger.
    static glm::vec2 Grip(const Train& t)
    {
        return glm::vec2(t.root->GetTransform().Position()) + glm::vec2(-16.0f, -3.0f);
    }
    // The speed is set on the body between touch and release, so the release sees vx without a
    // finger movement to work it out from. Grip is read again for the release, because the train
    // may have moved. A vx of 0 leaves the train stopped.
    void Flick(Train& t, float vx)
    {
        Touch(engine::TouchAction::Down, Grip(t));
        t.rigidbody->SetVelocity({vx, 0.0f});
        Touch(engine::TouchAction::Up, Grip(t));
        app->Frame();
    }
    // Counts channels that are playing the clip right now, so one that has finished but still
    // holds it adds nothing.
    int Playing(const std::string& clip) const
    {
        int count = 0;
        for (const auto& channel : audio->seChannels)
            count += channel->IsPlaying() && channel->ClipName() == clip;
        return count;
    }

    // The orders a train's parts are drawn at: colour layer, outline, passengers, air, its own sprite.
    static std::vector<int> Orders(const Train& t)
    {
        std::vector<int> orders{t.car->shinkansenBodyCol->sortingOrder, t.car->shinkansenBody->sortingOrder};
        // Passenger sprites that share one order are folded into a single entry: nine sprites at 5
        // add just one 5. A sprite out of line adds another entry and breaks the comparison. The
        // size test lets the first one in even if it equals the outline's order.
        for (const auto& sprite : t.body->passengerSprits)
            if (sprite->sortingOrder != orders.back() || orders.size() == 2)
                orders.push_back(sprite->sortingOrder);
        orders.push_back(t.body->airSprits[0]->sortingOrder);
        orders.push_back(t.OwnOrder());
        return orders;
    }

    // Members are destroyed in reverse order, so the application, declared first, outlives the
    // systems that work with it.
    std::unique_ptr<engine::Application> app;
    std::unique_ptr<engine::AudioSystem> audioSystem;
    std::unique_ptr<engine::InputSystem> input;
    AudioManager* audio = nullptr;
    engine::GameObject* card = nullptr;
    ShinkansenSotringController* sorting = nullptr;
    std::vector<Train> trains;
};

} // namespace

TEST_F(ShinkansenHyperTest, EachTrainStartsStoppedWithItsOwnPassengersSeatedAndItsMarkersGone)
{
    // Reserved up front, so that adding the second train does not move the first and break its
    // reference.
    trains.reserve(2);
    Train& upper = AddTrain("Upper", 40.0f);
    Train& lower = AddTrain("Lower", -40.0f);
    Start();
    for (const Train* t : {&upper, &lower})
    {
        EXPECT_EQ(t->body->curState(), ShinkansenHyperState::STOP);
        EXPECT_EQ(t->body->appearanceState(), ShinkansenAppearanceHyperState::NORMAL);
        ASSERT_EQ(t->body->windows.size(), 3u);
        for (engine::Transform* seat : t->Seats())
        {
            ASSERT_NE(seat, nullptr);
            EXPECT_TRUE(seat->IsChildOf(t->root->GetTransform())) << "seated on its own train";
        }
        EXPECT_EQ(t->body->passengerSprits.size(), 9u) << "each passenger's own sprite, then its faces'";
        for (const auto& marker : t->seatsData->windows)
            EXPECT_FALSE(marker) << "the placement markers are gone";
        // A standing train blows no air, so its player shows the still sequence from the start.
        EXPECT_EQ(t->player->seqObjName, "none");
    }
    for (const Train* t : {&upper, &lower})
    {
        EXPECT_EQ(t->seatsData->windowHypers.size(), 3u) << "the seats stay";
        for (const auto& seat : t->seatsData->windowHypers)
            EXPECT_TRUE(seat);
    }
}

TEST_F(ShinkansenHyperTest, FlickingOneTrainLeavesTheOtherStandingAndOnlyTheRunnerReseatsAndRecolours)
{
    trains.reserve(2);
    Train& runner = AddTrain("Runner", 40.0f);
    Train& stander = AddTrain("Stander", -40.0f);
    Start();
    const std::vector<engine::Transform*> standerSeats = stander.Seats();
    // Placed 10 units before the wrap at 100. At 60 units a second the train moves about one unit
    // a frame and gets there in roughly ten frames.
    runner.root->GetTransform().SetPosition({90.0f, 40.0f, 0.0f});
    app->Frame();
    Flick(runner, 60.0f);
    EXPECT_EQ(runner.body->curState(), ShinkansenHyperState::RUN_RIGHT);
    EXPECT_EQ(stander.body->curState(), ShinkansenHyperState::STOP);

    // Window keys 0.9, 0.1, 0.5 put the passengers at seats 1, 2, 0; the colour draw 0.9 picks green.
    engine::Random::Replace(std::make_unique<engine::ScriptedRandom>(std::vector<double>{0.9, 0.1, 0.5, 0.9}));
    // The train starts on the right, so x falling to 0 or below means it has jumped to the left
    // side. The loop ends in that frame.
    for (int i = 0; i < 60 && runner.X() > 0.0f; ++i)
        app->Frame();
    // Just after the jump the train can be no more than a few units past -100, and the small
    // margin on the lower bound is for rounding.
    ASSERT_LT(runner.X(), -95.0f) << "beyond 100 it reappears at -100";
    EXPECT_GT(runner.X(), -100.01f);
    const int order[] = {1, 2, 0};
    const std::vector<engine::Transform*> seats = runner.Seats();
    for (std::size_t i = 0; i < seats.size(); ++i)
        EXPECT_EQ(seats[i], &runner.seatsData->windowHypers[static_cast<std::size_t>(order[i])]->GetTransform());
    EXPECT_EQ(runner.car->curColor, GREEN);
    EXPECT_EQ(runner.car->shinkansenBodyCol->color, GREEN);
    // The standing train must keep its colour, seats and position, which shows that the draws went
    // to the runner alone.
    EXPECT_EQ(stander.car->curColor, BLUE);
    EXPECT_EQ(stander.Seats(), standerSeats);
    EXPECT_EQ(stander.X(), 0.0f);
}

TEST_F(ShinkansenHyperTest, AWrapDrawsItsColourAnewSoTheSameColourMayComeAgain)
{
    trains.reserve(1);
    Train& t = AddTrain("Solo", 0.0f);
    t.body->colors = {RED};
    Start();
    t.body->ColorChange();
    EXPECT_EQ(t.car->curColor, RED);
    t.body->ColorChange();
    EXPECT_EQ(t.car->curColor, RED) << "one colour: it stays";

    t.body->colors = {RED, GREEN};
    // With two colours, 0.9 picks index 1 twice and 0.1 picks index 0. Green is thus drawn while
    // the train is already green, and that must be accepted.
    engine::Random::Replace(std::make_unique<engine::ScriptedRandom>(std::vector<double>{0.9, 0.9, 0.1}));
    t.body->ColorChange();
    EXPECT_EQ(t.car->curColor, GREEN);
    t.body->ColorChange();
    EXPECT_EQ(t.car->curColor, GREEN) << "drawn again, not excluded";
    t.body->ColorChange();
    EXPECT_EQ(t.car->curColor, RED);

    engine::CaptureLog log;
    // An empty list has nothing to draw from, so the colour is left alone and no error is logged.
    t.body->colors.clear();
    t.body->ColorChange();
    EXPECT_EQ(t.car->curColor, RED) << "no colours: the train keeps its own";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

// One row of the zone table: with the train in this state and at this x, the check must give the
// expected appearance.
struct HyperZoneCase
{
    ShinkansenHyperState state;
    float x;
    ShinkansenAppearanceHyperState expected;
};

TEST_F(ShinkansenHyperTest, TheZonesUseTheTighterBoundsAndTellTheTrainsOwnSoundAndAir)
{
    using S = ShinkansenHyperState;
    using A = ShinkansenAppearanceHyperState;
    trains.reserve(1);
    Train& t = AddTrain("Solo", 0.0f);
    Start();
    // Appearing lies strictly between 50 and 60 units out, on the side the train comes from:
    // running right, -55 is inside while -60 and -50 are not. Less than 50 from the middle is
    // NORMAL, as 49 shows. What remains is DISAPPEAR, including 55 for a stopped train, which
    // comes from neither side.
    const HyperZoneCase cases[] = {{S::RUN_RIGHT, -55.0f, A::APPEAR},    {S::RUN_RIGHT, 0.0f, A::NORMAL},
                                   {S::RUN_RIGHT, 50.0f, A::DISAPPEAR},  {S::RUN_RIGHT, -60.0f, A::DISAPPEAR},
                                   {S::RUN_RIGHT, -50.0f, A::DISAPPEAR}, {S::RUN_LEFT, 55.0f, A::APPEAR},
                                   {S::RUN_LEFT, -55.0f, A::DISAPPEAR},  {S::STOP, 55.0f, A::DISAPPEAR},
                                   {S::STOP, 49.0f, A::NORMAL},          {S::RUN_LEFT, 130.0f, A::DISAPPEAR}};
    for (const HyperZoneCase& c : cases)
    {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.state)) + " at " + std::to_string(c.x));
        // State and position are both set before the check, because the same x can mean different
        // zones for different directions.
        t.body->ChangeState(c.state);
        t.root->GetTransform().SetPosition({c.x, 0.0f, 0.0f});
        t.body->CheckAppearanceState();
        EXPECT_EQ(t.body->appearanceState(), c.expected);
    }

    t.body->ChangeState(S::RUN_RIGHT);
    t.root->GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
    // Going through the middle first leaves the train in NORMAL, so -55 is then a fresh entry into
    // APPEAR that the sound and the air have to be told about.
    t.body->CheckAppearanceState();
    t.root->GetTransform().SetPosition({-55.0f, 0.0f, 0.0f});
    t.body->CheckAppearanceState();
    EXPECT_EQ(Playing("Soloappear"), 1);
    EXPECT_EQ(t.player->seqObjName, "air");
    t.root->GetTransform().SetPosition({70.0f, 0.0f, 0.0f});
    t.body->CheckAppearanceState();
    EXPECT_EQ(Playing("Solodisappear"), 1);
    EXPECT_EQ(t.player->seqObjName, "none") << "going out, the air stops";
    // Stopping silences the sound still playing from the last zone, so neither clip may be left on
    // a channel.
    t.body->ChangeState(S::STOP);
    EXPECT_EQ(Playing("Soloappear") + Playing("Solodisappear"), 0);
}

TEST_F(ShinkansenHyperTest, TwoRunningTrainsSoundTheirOwnClattersAtOnce)
{
    trains.reserve(2);
    Train& a = AddTrain("A", 40.0f);
    Train& b = AddTrain("B", -40.0f);
    Start();
    // One train runs right and the other left, so both are in motion when their sounds are
    // checked.
    Flick(a, 36.0f);
    Flick(b, -36.0f);
    a.rigidbody->SetDrag(50.0f);
    b.rigidbody->SetDrag(50.0f);
    // Both clocks are moved on by hand, so a single frame is enough to start the two running
    // sounds together.
    a.sound->elapsedSeconds = 1.0f;
    b.sound->elapsedSeconds = 1.0f;
    app->Frame();
    // Exactly one channel each: neither train takes over the other's channel, and neither starts
    // its sound twice.
    EXPECT_EQ(Playing("Arunning"), 1);
    EXPECT_EQ(Playing("Brunning"), 1);
    EXPECT_FLOAT_EQ(a.air->GetTransform().Position().y, 40.0f) << "each air keeps to its own train";
    EXPECT_FLOAT_EQ(b.air->GetTransform().Position().y, -40.0f);
}

TEST_F(ShinkansenHyperTest, AHeldTrainIsDrawnInFrontUntilItIsLetGoAndThenTheLowerOneIsInFrontAgain)
{
    trains.reserve(2);
    Train& upper = AddTrain("Upper", 40.0f);
    Train& lower = AddTrain("Lower", -40.0f);
    Start();
    // By height: the upper train takes the first band (3), the lower the next (6).
    EXPECT_EQ(Orders(upper), (std::vector<int>{3, 4, 5, 6, 1}));
    EXPECT_EQ(Orders(lower), (std::vector<int>{6, 7, 8, 9, 2}));
    EXPECT_EQ(upper.body->curOrder, 1);
    EXPECT_EQ(lower.body->curOrder, 2);

    Touch(engine::TouchAction::Down, Grip(upper));
    // While a train is held, bands start at four times the place: 4 to 7 for the other train and 8
    // to 11 for the held one. They no longer overlap, so all of the held train is in front.
    EXPECT_EQ(Orders(upper), (std::vector<int>{8, 9, 10, 11, 2})) << "held: in front of all";
    EXPECT_EQ(Orders(lower), (std::vector<int>{4, 5, 6, 7, 1}));
    Touch(engine::TouchAction::Up, Grip(upper));
    EXPECT_EQ(Orders(upper), (std::vector<int>{3, 4, 5, 6, 1}));
    EXPECT_EQ(Orders(lower), (std::vector<int>{6, 7, 8, 9, 2}));
    app->Frame();

    Touch(engine::TouchAction::Down, Grip(lower));
    // The lower train was in front already, yet holding it still moves both trains to the wider
    // bands.
    EXPECT_EQ(Orders(lower), (std::vector<int>{8, 9, 10, 11, 2}));
    EXPECT_EQ(Orders(upper), (std::vector<int>{4, 5, 6, 7, 1}));
    Touch(engine::TouchAction::Up, Grip(lower));
    EXPECT_EQ(Orders(lower), (std::vector<int>{6, 7, 8, 9, 2}));

    // Sorting again with nothing held must give the same places, so an extra call does no harm.
    sorting->SortingBodys();
    EXPECT_EQ(upper.OwnOrder(), 1);
    EXPECT_EQ(lower.OwnOrder(), 2);
}

TEST_F(ShinkansenHyperTest, TheTuningSetsTheDragAndLaysTheRowOutAgainAtOnceWhenTheStepChanges)
{
    trains.reserve(1);
    Train& t = AddTrain("Solo", 0.0f);
    engine::GameObject& row = engine::GameObject::Create("Row", &card->GetTransform());
    engine::GameObject& sorterObject = engine::GameObject::Create("Sorter", &row.GetTransform());
    // The offset is chosen to show which part of it counts: the poles take over the 3 in y, but
    // the row begins at x = 0 and not at 7.
    sorterObject.GetTransform().SetLocalPosition({7.0f, 3.0f, 0.0f});
    auto& sorter = sorterObject.AddComponent<ObjectByEqualIntervalSorter>();
    std::vector<engine::GameObject*> poles;
    for (int i = 0; i < 4; ++i)
    {
        // The poles are siblings of the sorter, so their local positions and the sorter's are
        // measured in the same space.
        poles.push_back(&engine::GameObject::Create("Pole" + std::to_string(i), &row.GetTransform()));
        sorter.objects.emplace_back(poles.back());
    }
    auto& tuning = card->AddComponent<ShinkansenControllerHyper>();
    tuning.speed = 2.0f;
    tuning.interval = 4.0f;
    tuning.sorter = sorter;
    tuning.rigidbody = t.rigidbody;
    Start();
    EXPECT_FLOAT_EQ(t.rigidbody->Drag(), 2.0f);
    EXPECT_FLOAT_EQ(sorter.interval, 4.0f);
    // With a step of 4 the poles stand at x = 0, 4, 8 and 12. With the later step of 6.5 they
    // stand at 0, 6.5, 13 and 19.5.
    for (std::size_t i = 0; i < poles.size(); ++i)
        EXPECT_EQ(poles[i]->GetTransform().LocalPosition(), glm::vec3(4.0f * static_cast<float>(i), 3.0f, 0.0f));
    // The running position is back at 0 after a layout. If it kept its value, the next layout
    // would begin where this one ended.
    EXPECT_FLOAT_EQ(sorter.curX, 0.0f);

    // Both values are changed while the card runs, and one frame must be enough to pass them on to
    // the body and the sorter.
    tuning.interval = 6.5f;
    tuning.speed = 0.5f;
    app->Frame();
    EXPECT_FLOAT_EQ(t.rigidbody->Drag(), 0.5f);
    for (std::size_t i = 0; i < poles.size(); ++i)
        EXPECT_EQ(poles[i]->GetTransform().LocalPosition(), glm::vec3(6.5f * static_cast<float>(i), 3.0f, 0.0f));
}

TEST_F(ShinkansenHyperTest, TheAuthoringSetUpFindsTheCarsTheirLayersAndTheMarkersByName)
{
    engine::GameObject& train = engine::GameObject::Create("Loose");
    auto& body = train.AddComponent<ShinkansenBodyHyper>();
    std::vector<ShinkansenBodyDataHyper*> cars;
    for (const char* name : {"Head", "Tail"})
    {
        engine::GameObject& car = engine::GameObject::Create(name, &train.GetTransform());
        cars.push_back(&car.AddComponent<ShinkansenBodyDataHyper>());
        engine::GameObject::Create("ve", &car.GetTransform()).AddComponent<engine::SpriteRenderer>();
        auto& col = engine::GameObject::Create("ve_col", &car.GetTransform()).AddComponent<engine::SpriteRenderer>();
        col.color = GREEN;
        // This name only ends in \"ve_col\" and still counts as a colour layer. Coming after the
        // plain one, it replaces it.
        auto& last =
            engine::GameObject::Create("re_ve_col", &car.GetTransform()).AddComponent<engine::SpriteRenderer>();
        last.color = RED;
        engine::GameObject::Create("ve_col", &car.GetTransform()); // no renderer: passed over
        // The markers are looked for below this group, and their order there becomes their order
        // in the list.
        engine::GameObject& group = engine::GameObject::Create("windowPositions", &car.GetTransform());
        engine::GameObject::Create("M0", &group.GetTransform());
        engine::GameObject::Create("M1", &group.GetTransform());
        auto& seats = car.AddComponent<ShinkansenWindowPositionDataHyper>();
        seats.Reset();
        ASSERT_EQ(seats.windows.size(), 2u);
        EXPECT_EQ(seats.GetWindows()[1]->Name(), "M1");
    }
    // A child without car data must be left out, so the search below gives two cars and not three.
    engine::GameObject::Create("NotACar", &train.GetTransform());
    body.Reset();
    ASSERT_EQ(body.bodyDatas.size(), 2u);
    EXPECT_EQ(body.bodyDatas[0].Get(), cars[0]);
    EXPECT_EQ(body.bodyDatas[1].Get(), cars[1]);
    // The car looks up its own layers in a separate call. The outline must be the child named
    // \"ve\", not one whose name merely contains it, and curColor is taken from the colour layer
    // that was chosen.
    cars[0]->Reset();
    ASSERT_TRUE(cars[0]->shinkansenBody);
    EXPECT_EQ(cars[0]->shinkansenBody->GetGameObject().Name(), "ve");
    ASSERT_TRUE(cars[0]->shinkansenBodyCol);
    EXPECT_EQ(cars[0]->shinkansenBodyCol->GetGameObject().Name(), "re_ve_col") << "the last match wins";
    EXPECT_EQ(cars[0]->curColor, RED);
}

TEST_F(ShinkansenHyperTest, ATrainWithoutASortingControllerOrWithTooFewSeatsStillRunsAndSaysSoOnce)
{
    engine::CaptureLog log;
    trains.reserve(1);
    Train& t = AddTrain("Solo", 0.0f, 2, 3);
    // Removed after AddTrain, which registers the train with it, and before Start, so the train
    // wakes with no controller to find. The frame lets the removal take effect.
    engine::Destroy(*sorting);
    app->Frame();
    Start();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "2 windows for 3 passengers"));
    int seated = 0;
    // The rider left without a seat still has the card as parent, which has no window component
    // and so adds nothing to the count.
    for (engine::Transform* seat : t.Seats())
        seated += seat->GetGameObject().GetComponent<ShinkansenWindowHyper>() != nullptr;
    EXPECT_EQ(seated, 2);
    // Two flicks mean two touches and two releases, so there are several chances to repeat the
    // warning that is counted below.
    Flick(t, 50.0f);
    EXPECT_EQ(t.body->curState(), ShinkansenHyperState::RUN_RIGHT);
    Flick(t, 0.0f);
    EXPECT_EQ(t.body->curState(), ShinkansenHyperState::STOP);
    int sorterWarnings = 0;
    int seatWarnings = 0;
    for (const auto& record : log.records)
    {
        // A successful search adds 1, so the totals count matching messages over the whole log,
        // from before the start to after both flicks.
        sorterWarnings += record.message.find("no ShinkansenSotringController") != std::string::npos;
        seatWarnings += record.message.find("2 windows for 3 passengers") != std::string::npos;
    }
    EXPECT_EQ(sorterWarnings, 1);
    EXPECT_EQ(seatWarnings, 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}
