/*
 * Plays the Elevator card scene frame by frame, mostly through injected touches, and checks what
 * the car, its floors and the figures on them do. ElevatorRun loads the scene, finds the car
 * controller and the Mofli and, unless told not to, runs on until the doors stand open on floor 1.
 * Tests then press panel buttons and step frames until the car is in the state they wait for: a
 * ride goes from opened through closing, moving and opening back to opened. ElevatorBroadcastSpy
 * records the announced state changes, so that their order and timing can be checked.
 */
#include "cards/Elevator/ElevatorActivateCyclic.h"
#include "cards/Elevator/ElevatorActivateSwap.h"
#include "cards/Elevator/ElevatorButton.h"
#include "cards/Elevator/ElevatorDoor.h"
#include "cards/Elevator/ElevatorFood.h"
#include "cards/Elevator/ElevatorGage.h"
#include "cards/Elevator/ElevatorMain.h"
#include "cards/Elevator/ElevatorMofli.h"
#include "cards/Elevator/ElevatorRestaurantDoor.h"
#include "cards/Elevator/ElevatorReturnDefPosOnChangeState.h"
#include "cards/Elevator/ElevatorSockerBall.h"
#include "cards/Elevator/ElevatorTwinkleItem.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"
#include "shell/toolbar/ToolMenu.h"
#include "shell/toolbar/VyxColorBegin.h"
#include "shell/toolbar/VyxContentTitleSprite.h"
#include "tests/cards/CardSceneRun.h"
#include "touch/motion/PosWiggler.h"
#include "touch/sequence/ActiveObjectSelector.h"
#include "touch/sequence/SequencialObjectController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

// Every broadcast of the car with the game time it came at.
class ElevatorBroadcastSpy : public engine::Behaviour, public IElevatorOnChangeState
{
    ENGINE_TYPE(ElevatorBroadcastSpy, engine::Behaviour)
public:
    // The time is game time, so differences between entries can be compared with the car's own
    // delays whatever the speed of the machine.
    struct Heard
    {
        double time;
        ElevatorState state;
    };
    std::vector<Heard> heard;
    // Keeps only the new state, since the order of the entries already tells what came before. The
    // spy hears nothing sent before it was created, so a test that needs the first broadcasts must
    // add it before running a frame.
    void OnChangeState(ElevatorState, ElevatorState nextState) override
    {
        heard.push_back({engine::Time::time(), nextState});
    }
};

// The engine needs a definition for a component type before AddComponent can create it. Describe
// stays empty because the spy has no field that a scene would fill in.
ENGINE_DEFINE_TYPE(ElevatorBroadcastSpy)

void ElevatorBroadcastSpy::Describe(engine::TypeBuilder<ElevatorBroadcastSpy>&) {}

namespace
{

using S = ElevatorState;

// Holds the loaded scene and the two objects the tests look at most. The pointers belong to the
// scene, so they are good only as long as this run lives.
struct ElevatorRun : CardSceneRun
{
    ElevatorMain* main = nullptr;
    ElevatorMofli* mofli = nullptr;

    // With `untilPlaying` false the constructor runs no frame itself. Tests that check the first
    // opening need this, because otherwise the bell, the first line and the first broadcasts are
    // over before they can listen.
    explicit ElevatorRun(bool untilPlaying = true)
    {
        EXPECT_TRUE(loader.LoadScene("Elevator"));
        main = engine::FindObjectOfType<ElevatorMain>();
        mofli = engine::FindObjectOfType<ElevatorMofli>();
        if (untilPlaying)
        {
            EXPECT_TRUE(RunUntilPlaying());
            engine::Log::SetEnabled(true); // the game manager silences the developer log
            RunUntil(S::ELEVATOR_OPENED);
        }
    }
    // Returns at once, without a frame, when the car is already in the state. The limit of 900
    // frames is 15 seconds at 60 frames a second; the longest ordinary ride, floor 1 to 5, takes
    // about 1.0 + 4 * 0.5 + 0.5 + 1.0 = 4.5 seconds, or 270 frames.
    bool RunUntil(const char* state, int frames = 900)
    {
        for (int i = 0; i < frames && main->moveState != state; ++i)
            app.Frame();
        return main->moveState == state;
    }
    // The path must exist, because the result is dereferenced unchecked. Use Shown for floors that
    // may be absent.
    static engine::GameObject& Object(const char* path) { return *engine::FindGameObject(path); }
    static glm::vec3 At(const char* path) { return Object(path).GetTransform().Position(); }
    // Looks the button up at every press rather than once, so the tap lands on it even if the car
    // has moved.
    void Press(int button) { Tap(At(("Car/Panel/Button" + std::to_string(button)).c_str())); }
    // The index of the look a selector shows at the moment: for a panel button 0 is unlit and 1 is
    // lit.
    static int Look(const char* path) { return Object(path).GetComponent<ActiveObjectSelector>()->CurObjIndex(); }
    // A floor that is not found counts as not shown, the same as one that is switched off.
    static bool Shown(const char* floor)
    {
        engine::GameObject* object = engine::FindGameObject(std::string("Floors/") + floor);
        return object && object->ActiveInHierarchy();
    }
    // From "opened" on floor 1 to "opened" on `floor`.
    void RideTo(int floor)
    {
        // The floor must differ from the current one, since a press for the car's own floor is
        // ignored. Waiting for moving first proves that the car left; waiting for opened alone
        // would succeed at once if the press had been ignored.
        Press(floor);
        EXPECT_TRUE(RunUntil(S::ELEVATOR_MOVING));
        EXPECT_TRUE(RunUntil(S::ELEVATOR_OPENED));
        EXPECT_EQ(main->currentFloor, floor);
    }
    // Presses while the car travels, a few frames apart.
    void PressWhileMoving(int times, int button = 1)
    {
        for (int i = 0; i < times; ++i)
        {
            // A failed ASSERT leaves only this helper, not the test that called it. It guards
            // against a ride too short for the presses, which would otherwise show up as a
            // puzzling wrong count.
            ASSERT_EQ(main->moveState, S::ELEVATOR_MOVING) << "press " << i;
            Press(button);
        }
    }
};

} // namespace

TEST(ElevatorMain, OpensTakesAPressClosesTravelsAFloorEachHalfSecondAndOpensOnArrival)
{
    ElevatorRun run(false);
    // Added before the first frame, so the list starts with the very first opening and can be
    // compared entry by entry with the timeline below.
    auto& spy = engine::GameObject::Create("Spy").AddComponent<ElevatorBroadcastSpy>();
    engine::CaptureLog log;
    run.app.Frame();
    engine::Log::SetEnabled(true); // the game manager silences the developer log
    // Taken after the first frame, while the car is still in its start state, as the zero point
    // for the first delay.
    const double started = engine::Time::time();
    EXPECT_EQ(run.main->moveState, S::ELEVATOR_START);
    ASSERT_TRUE(run.RunUntil(S::ELEVATOR_OPENED));
    EXPECT_TRUE(ElevatorRun::Shown("Floor1"));
    EXPECT_EQ(CardSceneRun::PlayedCount("bell"), 1);
    EXPECT_EQ(CardSceneRun::PlayedCount("line_1_"), 1) << "the Mofli speaks of the floor";
    run.app.RunFrames(10);
    const double pressed = engine::Time::time();
    // The finger goes down and up in separate steps to show that the button lights on the press
    // itself, not on the release.
    run.Touch(1, engine::TouchAction::Down, ElevatorRun::At("Car/Panel/Button3"));
    EXPECT_EQ(ElevatorRun::Look("Car/Panel/Button3"), 1);
    EXPECT_EQ(ElevatorRun::Look("Car/Panel/Button1"), 0);
    run.Touch(1, engine::TouchAction::Up, ElevatorRun::At("Car/Panel/Button3"));
    // Stops at opening rather than opened, so that the arrival is the last broadcast in the list.
    // The new floor is already in view and the bell has rung by then.
    ASSERT_TRUE(run.RunUntil(S::ELEVATOR_OPENING));
    EXPECT_TRUE(ElevatorRun::Shown("Floor3"));
    EXPECT_FALSE(ElevatorRun::Shown("Floor1"));
    EXPECT_EQ(CardSceneRun::PlayedCount("bell"), 2);

    struct Expected
    {
        const char* moveState;
        int tgtFloor;
        int currentFloor;
        double after; // seconds after the previous broadcast, or after the start / the press
    };
    // One press gives two broadcasts at the same moment: first the new target while still opened,
    // then closing. After that come 1.0 second for the doors, 0.5 for each of floors 2 and 3, and
    // 0.5 before opening, so the car arrives 2.5 seconds after the press.
    const Expected timeline[] = {
        {S::ELEVATOR_OPENING, 1, 1, 0.2}, {S::ELEVATOR_OPENED, 1, 1, 1.0},  {S::ELEVATOR_OPENED, 3, 1, 0.0},
        {S::ELEVATOR_CLOSING, 3, 1, 0.0}, {S::ELEVATOR_MOVING, 3, 1, 1.0},  {S::ELEVATOR_MOVING, 3, 2, 0.5},
        {S::ELEVATOR_MOVING, 3, 3, 0.5},  {S::ELEVATOR_OPENING, 3, 3, 0.5},
    };
    // Has to stop the test on a mismatch, because the loop below indexes the timeline by the spy's
    // entries and would run past its end if there were more.
    ASSERT_EQ(spy.heard.size(), std::size(timeline));
    double previous = started;
    for (std::size_t i = 0; i < spy.heard.size(); ++i)
    {
        const ElevatorBroadcastSpy::Heard& h = spy.heard[i];
        const Expected& e = timeline[i];
        // Entry 2 is caused by the press, not by the broadcast before it, so its delay counts from
        // the touch. Counting from entry 1 would add the ten idle frames.
        if (i == 2)
            previous = pressed;
        EXPECT_EQ(h.state.moveState, e.moveState) << i;
        EXPECT_EQ(h.state.tgtFloor, e.tgtFloor) << i;
        EXPECT_EQ(h.state.currentFloor, e.currentFloor) << i;
        // One and a half frames, 0.025 seconds, allow for a delay that can only end on a frame.
        EXPECT_NEAR(h.time - previous, e.after, 1.5 / 60.0) << i;
        previous = h.time;
    }
    EXPECT_TRUE(CardSceneRun::Logged(log, "button3"));
    CardSceneRun::ExpectNoErrors(log);
}

TEST(ElevatorDoor, PlaysOpeningWhenTheCarStartsOpeningAndClosingWhenItCloses)
{
    // Starts before the first opening, so the doors are seen playing it from the very start of the
    // scene.
    ElevatorRun run(false);
    SequencialObjectController& doors = *ElevatorRun::Object("Car/Doors").GetComponent<SequencialObjectController>();
    ASSERT_TRUE(run.RunUntil(S::ELEVATOR_OPENING));
    EXPECT_EQ(doors.seqObjName, "opening");
    EXPECT_TRUE(doors.isPlaying);
    ASSERT_TRUE(run.RunUntil(S::ELEVATOR_OPENED));
    run.Press(2);
    // No frame is run by hand between the press and this check: the doors react to the closing
    // broadcast that the press itself sets off.
    EXPECT_EQ(doors.seqObjName, "closing");
    ASSERT_TRUE(run.RunUntil(S::ELEVATOR_MOVING));
    // The gauge shows 0 when the car is not travelling, 1 on the way up and 2 on the way down. The
    // ride to 2 and back to 1 covers all three.
    EXPECT_EQ(ElevatorRun::Look("Car/Gage"), 1) << "up";
    EXPECT_TRUE(ElevatorRun::Object("Car/Gage/Up").GetComponent<SequencialObjectController>()->isPlaying);
    ASSERT_TRUE(run.RunUntil(S::ELEVATOR_OPENING));
    EXPECT_EQ(doors.seqObjName, "opening");
    EXPECT_EQ(ElevatorRun::Look("Car/Gage"), 0);
    ASSERT_TRUE(run.RunUntil(S::ELEVATOR_OPENED));
    run.Press(1);
    ASSERT_TRUE(run.RunUntil(S::ELEVATOR_MOVING));
    EXPECT_EQ(ElevatorRun::Look("Car/Gage"), 2) << "down";
}

TEST(ElevatorMain, PressesOutsideAnOpenCarOrForItsOwnFloorChangeNothingButAreLogged)
{
    ElevatorRun run;
    auto& spy = engine::GameObject::Create("Spy").AddComponent<ElevatorBroadcastSpy>();
    engine::CaptureLog log;
    run.Press(1);
    EXPECT_TRUE(spy.heard.empty()) << "the floor the car is on";
    run.Press(2);
    ASSERT_EQ(run.main->moveState, S::ELEVATOR_CLOSING);
    // The accepted press for floor 2 has filled the list, so it is emptied before checking that
    // the next press adds nothing.
    spy.heard.clear();
    run.Press(4);
    EXPECT_TRUE(spy.heard.empty()) << "closing";
    // A press while closing does not replace the target: the car still goes to 2 although 4 was
    // pressed. The log line shows that the touch did reach the button.
    EXPECT_EQ(run.main->tgtFloor, 2);
    EXPECT_TRUE(CardSceneRun::Logged(log, "button4"));
    ASSERT_TRUE(run.RunUntil(S::ELEVATOR_OPENING));
    spy.heard.clear();
    run.Press(5);
    EXPECT_TRUE(spy.heard.empty()) << "opening";
    EXPECT_TRUE(CardSceneRun::Logged(log, "button5"));
}

TEST(ElevatorMain, TheSixthPressOnTheWayUpShootsToHeavenScreamingAndShaking)
{
    ElevatorRun run;
    // The longest way up is chosen to leave time for six presses: 4 * 0.5 + 0.5 = 2.5 seconds,
    // about 150 frames. This first press is made while opened and is not counted.
    run.Press(5);
    ASSERT_TRUE(run.RunUntil(S::ELEVATOR_MOVING));
    run.PressWhileMoving(5);
    EXPECT_EQ(run.main->tgtFloor, 5) << "five presses change nothing";
    EXPECT_EQ(run.main->buttounCount, 5);
    EXPECT_EQ(run.main->moveState, S::ELEVATOR_MOVING);
    // The number on the button makes no difference here. Button 1 lies below the car, yet the
    // sixth press sends it up, because the direction of the ride decides.
    run.Press(1);
    EXPECT_EQ(run.main->tgtFloor, S::FLOOR_HEAVEN);
    EXPECT_EQ(run.main->moveState, S::ELEVATOR_MOVEFAST);
    EXPECT_EQ(ElevatorRun::Look("Car/Mofli"), ElevatorMofli::POSE_WILD);
    EXPECT_EQ(ElevatorRun::Look("Car/Panel/Button5"), 1) << "the lights stay as they were";
    EXPECT_EQ(CardSceneRun::PlayedCount("uoh_"), 1);
    // Keeps the largest distance from the origin, where the car rests, because in any single frame
    // a shaking car may happen to pass close to it.
    float shake = 0.0f;
    for (int i = 0; i < 20; ++i)
    {
        run.app.Frame();
        shake = std::max(shake, glm::length(ElevatorRun::Object("Car").GetTransform().Position()));
    }
    EXPECT_TRUE(AudioManager::Instance()->IsPlayingSE(run.mofli->handle)) << "looped";
    EXPECT_GT(shake, 0.15f) << "the car shakes";
    ASSERT_TRUE(run.RunUntil(S::ELEVATOR_OPENING));
    EXPECT_EQ(run.main->currentFloor, S::FLOOR_HEAVEN);
    EXPECT_FALSE(AudioManager::Instance()->IsPlayingSE(run.mofli->handle)) << "the scream ends";
    EXPECT_TRUE(ElevatorRun::Shown("Heaven"));
    // Compared exactly, as the car must be put back to its resting place and not merely come near
    // it.
    EXPECT_EQ(ElevatorRun::Object("Car").GetTransform().Position(), glm::vec3(0.0f)) << "still again";
    ASSERT_TRUE(run.RunUntil(S::ELEVATOR_OPENED));
    EXPECT_EQ(ElevatorRun::Look("Car/Mofli"), ElevatorMofli::POSE_BEYOND);
    EXPECT_EQ(run.main->buttounCount, 0);
}

TEST(ElevatorMain, TheCountRestartsOnArrivalAndTheWayDownEndsInHellWhereTheLoopPlaysOnlyWhileOpen)
{
    ElevatorRun run;
    run.RideTo(3);
    run.Press(2);
    ASSERT_TRUE(run.RunUntil(S::ELEVATOR_MOVING));
    // Four presses here and two on the next ride make six. If the count were carried over, the
    // second press of that ride would already send the car to hell, and the check for a count of 2
    // would fail.
    run.PressWhileMoving(4);
    ASSERT_TRUE(run.RunUntil(S::ELEVATOR_OPENING));
    EXPECT_EQ(run.main->buttounCount, 0) << "the count restarts when the car leaves moving";
    ASSERT_TRUE(run.RunUntil(S::ELEVATOR_OPENED));
    run.Press(1);
    ASSERT_TRUE(run.RunUntil(S::ELEVATOR_MOVING));
    run.PressWhileMoving(2);
    EXPECT_EQ(run.main->buttounCount, 2) << "counted afresh";
    // Four more after the two make the sixth press on a ride that goes down, so the target is hell
    // instead of heaven.
    run.PressWhileMoving(4);
    EXPECT_EQ(run.main->tgtFloor, S::FLOOR_HELL);
    ASSERT_TRUE(run.RunUntil(S::ELEVATOR_OPENING));
    EXPECT_TRUE(ElevatorRun::Shown("Hell"));
    EXPECT_FALSE(AudioManager::Instance()->IsPlayingSE(run.main->bgHandle)) << "not yet open";
    ASSERT_TRUE(run.RunUntil(S::ELEVATOR_OPENED));
    EXPECT_TRUE(AudioManager::Instance()->IsPlayingSE(run.main->bgHandle));
    // Four seconds on, the sound must still be playing; only the departure ends it, as soon as the
    // car starts closing.
    run.app.RunFrames(240);
    EXPECT_TRUE(AudioManager::Instance()->IsPlayingSE(run.main->bgHandle)) << "looped";
    run.Press(4);
    EXPECT_EQ(run.main->moveState, S::ELEVATOR_CLOSING);
    EXPECT_FALSE(AudioManager::Instance()->IsPlayingSE(run.main->bgHandle));
}

TEST(ElevatorFood, EatenItComesBackAtTheNextVisitWhicheverObserverHearsTheDepartureFirst)
{
    ElevatorRun run;
    ElevatorFood& food = *ElevatorRun::Object("Floors/Floor1/Food").GetComponent<ElevatorFood>();
    // Being back means the component, all its renderers and all its colliders are enabled. A
    // renderer alone would give food that can be seen but not eaten.
    auto shown = [&]
    {
        bool all = food.IsEnabled();
        for (auto* renderer : food.GetGameObject().GetComponentsInChildren<engine::SpriteRenderer>(true))
            all = all && renderer->Enabled();
        for (auto* collider : food.GetGameObject().GetComponentsInChildren<engine::Collider2D>(true))
            all = all && collider->Enabled();
        return all;
    };
    auto eatenNone = [&]
    {
        bool none = !food.IsEnabled();
        for (auto* renderer : food.GetGameObject().GetComponentsInChildren<engine::SpriteRenderer>(true))
            none = none && !renderer->Enabled();
        return none;
    };
    ASSERT_TRUE(shown());
    run.Tap(ElevatorRun::At("Floors/Floor1/Food"));
    EXPECT_EQ(CardSceneRun::PlayedCount("munch"), 1);
    EXPECT_TRUE(eatenNone());
    // A second tap on the same spot must not munch again, which shows that eaten food no longer
    // takes touches.
    run.Tap(ElevatorRun::At("Floors/Floor1/Food"));
    EXPECT_EQ(CardSceneRun::PlayedCount("munch"), 1) << "nothing left to eat";

    const S opened(2, 1, S::ELEVATOR_CLOSING);
    const S moving(2, 1, S::ELEVATOR_MOVING);
    // The order in which observers hear a broadcast is not fixed here, so both orders are played
    // by hand. When the controller goes first it hides floor 1, and the food has to restore itself
    // although its floor is already inactive.
    for (bool foodFirst : {true, false})
    {
        engine::PointerEventData press;
        food.OnTouchBegan(press);
        ASSERT_TRUE(eatenNone());
        run.main->GetComponent<ActiveObjectSelector>()->SelectObjectByIndex(S::FLOOR_ONE);
        if (foodFirst)
        {
            food.OnChangeState(opened, moving);
            run.main->OnChangeState(opened, moving);
        }
        else
        {
            run.main->OnChangeState(opened, moving);
            ASSERT_FALSE(ElevatorRun::Shown("Floor1"));
            food.OnChangeState(opened, moving);
        }
        // Floor 1 is shown again before the check, as it would be at the next visit.
        run.main->GetComponent<ActiveObjectSelector>()->SelectObjectByIndex(S::FLOOR_ONE);
        EXPECT_TRUE(shown()) << (foodFirst ? "food first" : "controller first");
    }
}

TEST(ElevatorFood, TheEatenFoodIsBackWhenTheCarReturns)
{
    ElevatorRun run;
    run.Tap(ElevatorRun::At("Floors/Floor1/Food"));
    run.RideTo(2);
    run.RideTo(1);
    // A count taken after both rides, so only the munch of the last tap can raise it.
    const int before = CardSceneRun::PlayedCount("munch");
    run.Tap(ElevatorRun::At("Floors/Floor1/Food"));
    EXPECT_EQ(CardSceneRun::PlayedCount("munch"), before + 1);
}

TEST(ElevatorRestaurantDoor, OpensWithAWelcomeClosesWithThanksAndIsClosedAgainWhenTheCarLeaves)
{
    using D = ElevatorRestaurantDoor::ElevatorRestaurantDoorState;
    ElevatorRun run;
    run.RideTo(2);
    ElevatorRestaurantDoor& door =
        *ElevatorRun::Object("Floors/Floor2/RestaurantDoor").GetComponent<ElevatorRestaurantDoor>();
    const glm::vec3 at = door.GetTransform().Position();
    EXPECT_EQ(door.doorState, D::CLOSED);
    run.Tap(at);
    EXPECT_EQ(door.doorState, D::OPENING);
    EXPECT_EQ(CardSceneRun::PlayedCount("welcome_"), 1);
    run.Tap(at);
    EXPECT_EQ(door.doorState, D::OPENING) << "a press while it moves is ignored";
    // Half a second is enough for the door to finish its move; until then it ignores taps.
    run.app.RunFrames(30);
    EXPECT_EQ(door.doorState, D::OPENED);
    EXPECT_TRUE(ElevatorRun::Object("Floors/Floor2/RestaurantDoor/Open").ActiveInHierarchy());
    run.Tap(at);
    EXPECT_EQ(door.doorState, D::CLOSING);
    EXPECT_EQ(CardSceneRun::PlayedCount("thanks_"), 1);
    run.app.RunFrames(30);
    EXPECT_EQ(door.doorState, D::CLOSED);
    // The door is left half-way on purpose. By itself it would be open within 30 frames, long
    // before the car's doors have closed, so finding it closed once the car moves shows that the
    // departure resets it even in mid-move.
    run.Tap(at);
    ASSERT_EQ(door.doorState, D::OPENING);
    run.Press(4);
    ASSERT_TRUE(run.RunUntil(S::ELEVATOR_MOVING));
    EXPECT_EQ(door.doorState, D::CLOSED);
}

TEST(ElevatorSockerBall, AKickGoesUpAtTheSeededSlantAndSpinAndThudsOnlyWhileTheCarIsOpen)
{
    ElevatorRun run;
    run.RideTo(3);
    engine::GameObject& ball = ElevatorRun::Object("Floors/Floor3/Ball");
    auto& body = *ball.GetComponent<engine::Rigidbody2D>();
    // Gives the ball time to settle, so that `rest` is the place it must return to when the car
    // leaves.
    run.app.RunFrames(30);
    const glm::vec3 rest = ball.GetTransform().Position();
    EXPECT_EQ(CardSceneRun::PlayedCount("bounce"), 0) << "it landed while the doors were opening";
    // 0.75 of [-70, 70] is 35 degrees; 0.9 of [-1, 1] is 0.8 of the torque.
    engine::Random::Replace(std::make_unique<engine::ScriptedRandom>(std::vector<double>{0.75, 0.9}));
    // The kick takes its two draws on the touch down, the slant first and the spin second. The
    // scripted source is therefore in place for that one touch and is dropped straight after.
    run.Touch(1, engine::TouchAction::Down, rest);
    engine::Random::Replace(nullptr);
    EXPECT_EQ(CardSceneRun::PlayedCount("bounce"), 1);
    run.Touch(1, engine::TouchAction::Up, rest);
    const glm::vec2 velocity = body.Velocity();
    EXPECT_GT(velocity.y, 5.0f);
    // The angle is measured from straight up, with x negated so that a kick to the left counts as
    // positive. Three degrees are allowed because the velocity is read after the physics has
    // already acted on the ball.
    EXPECT_NEAR(std::atan2(-velocity.x, velocity.y) * 180.0f / 3.14159265f, 35.0f, 3.0f);
    EXPECT_GT(body.AngularVelocity(), 0.0f);
    int highest = 0;
    for (int i = 0; i < 240; ++i)
    {
        run.app.Frame();
        const glm::vec3 p = ball.GetTransform().Position();
        EXPECT_GT(p.y, -3.6f);
        EXPECT_LT(p.y, 4.0f);
        // The room's middle is at x = -1, so this keeps the ball between -6 and 4.
        EXPECT_LT(std::abs(p.x + 1.0f), 5.0f) << "inside the room";
        highest = std::max(highest, static_cast<int>(p.y));
    }
    EXPECT_GE(highest, 0) << "a real bounce";
    const int whileOpen = CardSceneRun::PlayedCount("bounce");
    EXPECT_GT(whileOpen, 1) << "it thuds as it lands";

    // Kicked again right before leaving, so the ball is in the air while the doors close. Its
    // position is read afresh, since it need not have stopped where it first lay.
    run.Touch(1, engine::TouchAction::Down, ball.GetTransform().Position());
    run.Touch(1, engine::TouchAction::Up, ball.GetTransform().Position());
    run.Press(5);
    // Read after the press, so it includes the sound of the kick; any later thud would raise it.
    const int kicked = CardSceneRun::PlayedCount("bounce");
    ASSERT_TRUE(run.RunUntil(S::ELEVATOR_MOVING));
    EXPECT_EQ(CardSceneRun::PlayedCount("bounce"), kicked) << "silent while the doors close";
    EXPECT_NEAR(ball.GetTransform().Position().x, rest.x, 0.02f) << "back in place";
    EXPECT_NEAR(ball.GetTransform().Position().y, -2.6f, 0.25f);
}

TEST(ElevatorTwinkleItem, ATapSparklesOnTheItemAndTheSparkleEndsItself)
{
    ElevatorRun run;
    run.RideTo(4);
    engine::Transform& gem = ElevatorRun::Object("Floors/Floor4/Gem").GetTransform();
    run.Tap(gem.Position());
    ASSERT_EQ(gem.ChildCount(), 1u);
    EXPECT_EQ(gem.GetChild(0)->GetGameObject().Name(), "Sparkle(Clone)");
    EXPECT_EQ(gem.GetChild(0)->LocalPosition(), glm::vec3(0.0f));
    // The sparkle is gone from the gem within half a second without the test removing it, so
    // repeated taps do not pile up children.
    run.app.RunFrames(30);
    EXPECT_EQ(gem.ChildCount(), 0u);
}

TEST(ElevatorActivateCyclic, TheLampWrapsRoundAndTheSwitchFollowsTheFinger)
{
    ElevatorRun run;
    run.RideTo(5);
    const glm::vec3 lamp = ElevatorRun::At("Floors/Floor5/Lamp");
    // The lamp starts at look 0 and has three looks, so the third tap returns it to 0 and the
    // fourth shows 1 again.
    for (int expected : {1, 2, 0, 1})
    {
        run.Tap(lamp);
        EXPECT_EQ(ElevatorRun::Look("Floors/Floor5/Lamp"), expected);
    }
    const glm::vec3 button = ElevatorRun::At("Floors/Floor5/Switch");
    run.Touch(1, engine::TouchAction::Down, button);
    EXPECT_EQ(ElevatorRun::Look("Floors/Floor5/Switch"), 1);
    run.Touch(1, engine::TouchAction::Up, button);
    EXPECT_EQ(ElevatorRun::Look("Floors/Floor5/Switch"), 0);
}

TEST(ElevatorMofli, ATapRepeatsTheFloorsLineWhenOpenAndAShortListOfLinesIsReportedAndSilent)
{
    ElevatorRun run;
    engine::CaptureLog log;
    run.Tap(ElevatorRun::At("Car/Mofli"));
    // One line was spoken when the doors opened and the tap adds the second.
    EXPECT_EQ(CardSceneRun::PlayedCount("line_1_"), 2);
    run.Press(2);
    run.Tap(ElevatorRun::At("Car/Mofli"));
    EXPECT_EQ(CardSceneRun::PlayedCount("line_"), 2) << "closing: the general touch sound instead";
    CardSceneRun::ExpectNoErrors(log);

    // The check for missing sounds runs when the component is added, without waiting for a frame.
    // A Mofli created in code has none set, so exactly one error is expected.
    auto& extra = engine::GameObject::Create("ShortMofli").AddComponent<ElevatorMofli>();
    (void)extra;
    int errors = 0;
    for (const auto& record : log.records)
        errors += record.level == engine::LogLevel::Error && record.message.find("soundSets") != std::string::npos;
    EXPECT_EQ(errors, 1);
    engine::Destroy(extra.GetGameObject());
    // Leaves only entries 0 and 1 while the car is on its way to floor 2, so its line is missing
    // on arrival. The ride must still end normally.
    run.mofli->soundSets.resize(2);
    ASSERT_TRUE(run.RunUntil(S::ELEVATOR_OPENED));
    EXPECT_EQ(CardSceneRun::PlayedCount("line_2_"), 0) << "no line for the floor, nothing plays";
}

TEST(ElevatorMain, AFloorSelectorWithoutEverySlotIsReportedAndShowsNothingForAMissingFloor)
{
    ElevatorRun run;
    engine::CaptureLog log;
    engine::GameObject& car = ElevatorRun::Object("Car");
    ActiveObjectSelector& floors = *car.GetComponent<ActiveObjectSelector>();
    // Cuts the list down to slots 0 to 3, so the slot for floor 5 is gone when the car gets there.
    floors.objArray.resize(4);
    run.Press(5);
    ASSERT_TRUE(run.RunUntil(S::ELEVATOR_OPENED));
    for (const char* floor : {"Hell", "Floor1", "Floor2", "Floor3", "Floor4", "Floor5", "Heaven"})
        EXPECT_FALSE(ElevatorRun::Shown(floor)) << floor;

    engine::GameObject& other = engine::GameObject::Create("ShortCar");
    // The selector is added before the controller, which checks it as it is added. The total of
    // one error also shows that the ride with the shortened list reported none of this kind.
    other.AddComponent<ActiveObjectSelector>();
    other.AddComponent<ElevatorMain>();
    int errors = 0;
    for (const auto& record : log.records)
        errors += record.level == engine::LogLevel::Error && record.message.find("floor selector") != std::string::npos;
    EXPECT_EQ(errors, 1);
    engine::Destroy(other);
}

TEST(ElevatorTitle, TheToolBarHidesTheTitleAndBlackensTheMofli)
{
    ElevatorRun run;
    ToolMenu* menu = engine::FindObjectOfType<ToolMenu>();
    ASSERT_NE(menu, nullptr);
    auto* title = ElevatorRun::Object("Title").GetComponent<engine::SpriteRenderer>();
    auto* pose = ElevatorRun::Object("Car/Mofli/Pose1").GetComponent<engine::SpriteRenderer>();
    ASSERT_TRUE(title->Enabled());
    menu->OnClickNameButton();
    menu->OnClickColorButton();
    // The buttons only switch flags; the sprites take them over when the next frame runs.
    run.app.Frame();
    EXPECT_FALSE(title->Enabled());
    EXPECT_EQ(pose->color, engine::Color::Black());
    menu->OnClickNameButton();
    menu->OnClickColorButton();
    run.app.Frame();
    EXPECT_TRUE(title->Enabled());
    EXPECT_EQ(pose->color, engine::Color::White());
    // These flags are static and outlive the scene, so they are put back for the tests that run
    // afterwards.
    ToolMenu::NameHidden = false;
    ToolMenu::ColorSilhouette = false;
}
