/*
 * Checks how touches and synthetic events reach the handlers of a VyxCommon component. Touch
 * injects a finger action at a world point and runs one frame, and the TouchLog components on the
 * boxes append a line to a shared journal for each handler that runs. The tests then compare the
 * journal with the exact lines expected, so both the set of calls and their order matter.
 * VyxCallEvent covers the route without a finger, and the last test feeds hand-filled event
 * records to VyxExtendMethod. SetUp has to empty the journal before each test because it outlives
 * the fixture.
 */
#include "touch/vyx/VyxBase.h"

#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Log.h"
#include "tests/support/TouchScreenFixture.h"
#include "touch/sequence/SpriteActivator.h"
#include "touch/vyx/VyxCallEvent.h"
#include "touch/vyx/VyxCommon.h"
#include "touch/vyx/VyxElement.h"
#include "touch/vyx/VyxExtendMethod.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{

// A function-local static, so every TouchLog in a scene writes to one list and lines from
// different objects keep their relative order.
std::vector<std::string>& Journal()
{
    static std::vector<std::string> lines;
    return lines;
}

// Writes "<object>.<event>#<pointer>" for every handler that runs; a press also notes whether the object was
// already grabbed.
class TouchLog : public VyxCommon
{
    ENGINE_TYPE(TouchLog, VyxCommon)
public:
    // Not owned: the address of the record passed to the last press, null until a press arrives.
    // Tests read it after later frames, which relies on the engine updating the same record while
    // the finger is down.
    engine::PointerEventData* kept = nullptr;
    // Sampled inside the press handler because the state after the frame could not tell whether
    // the grab came before or after this call.
    bool grabbedAtPress = false;

    void OnTouchBegan(engine::PointerEventData& e) override
    {
        kept = &e;
        grabbedAtPress = IsGrabbed();
        Note("Began", e);
    }
    void OnTouchEnd(engine::PointerEventData& e) override { Note("End", e); }
    void OnClick(engine::PointerEventData& e) override { Note("Click", e); }
    void OnTouchMoveBegan(engine::PointerEventData& e) override { Note("MoveBegan", e); }
    void OnTouchMoveEnd(engine::PointerEventData& e) override { Note("MoveEnd", e); }
    void OnTouchMove(engine::PointerEventData& e) override { Note("Move", e); }
    void OnTouchDrop(engine::PointerEventData& e) override { Note("Drop", e); }
    void OnTouchEnter(engine::PointerEventData& e) override { Note("Enter", e); }
    void OnTouchLeave(engine::PointerEventData& e) override { Note("Leave", e); }

private:
    // A first finger pressing "box" gives "box.Began#0"; the mouse and synthetic events appear as
    // "#-1".
    void Note(const char* what, const engine::PointerEventData& e) const
    {
        Journal().push_back(Name() + "." + what + "#" + std::to_string(e.pointerId));
    }
};

ENGINE_DEFINE_TYPE(TouchLog)
void TouchLog::Describe(engine::TypeBuilder<TouchLog>&) {}

using Lines = std::vector<std::string>;

// The touch screen of TouchScreenFixture.
class VyxFixture : public TouchScreenFixture
{
protected:
    void SetUp() override
    {
        Journal().clear();
        camera = &OpenTouchScene("Touch");
    }

    // A touchable box whose log comes before its element, so only the dispatch order can put the element first.
    TouchLog& Touchable(const std::string& name, glm::vec2 world)
    {
        // The box is 0.8 wide and high, so it reaches 0.4 from its centre: a box at the origin is
        // hit at x = 0.3 and missed at x = 1.5.
        engine::GameObject& go = engine::GameObject::Create(name);
        go.GetTransform().SetPosition({world.x, world.y, 0.0f});
        go.AddComponent<engine::BoxCollider2D>().SetSize({0.8f, 0.8f});
        TouchLog& log = go.AddComponent<TouchLog>();
        go.AddComponent<VyxElement>();
        return log;
    }

    // Runs a whole frame per action, so two calls are never merged into one frame and each handler
    // line belongs to a known step.
    void Touch(std::int64_t finger, engine::TouchAction action, glm::vec2 world)
    {
        engine::Input::InjectTouch(finger, action, Pixel(world));
        app->Frame();
    }

    engine::Camera* camera = nullptr;
};

} // namespace

// Asks the gate directly, without a real touch, for each owner, forced flag and event type. The
// event's pointer is 3 throughout, so owner 3 is a match while 5 and -1 are mismatches.
TEST_F(VyxFixture, TheGatePassesByOwnerEventTypeAndForcedFlag)
{
    const std::vector<VyxEventType> all = {
        VyxEventType::TouchBegan,     VyxEventType::TouchEnd,     VyxEventType::Click,
        VyxEventType::TouchMoveBegan, VyxEventType::TouchMoveEnd, VyxEventType::TouchMove,
        VyxEventType::TouchDrop,      VyxEventType::TouchEnter,   VyxEventType::TouchLeave};
    struct Case
    {
        const char* what;
        int owner; // -100: none
        bool forced;
        std::vector<VyxEventType> passing;
    };
    // A marker outside the pointer ids used here. -1 cannot serve, because that is the mouse and
    // has its own case.
    constexpr int NONE = -100;
    const std::vector<Case> cases = {
        {"free object", NONE, false, {VyxEventType::TouchBegan, VyxEventType::TouchEnter, VyxEventType::TouchLeave}},
        {"owned by this finger", 3, false, all},
        {"owned by another finger", 5, false, {}},
        {"owned by the mouse", -1, false, {}},
        {"forced on a free object", NONE, true, all},
        {"forced on another finger's object", 5, true, all},
    };
    TouchLog& log = Touchable("box", {0, 0});
    VyxElement& element = *log.TouchElement();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A null record means the object is free. Setting it afresh for each case keeps the owner
        // of one case from leaking into the next.
        element.SetPointer(c.owner == NONE ? nullptr
                                           : std::make_shared<VyxBase::PointerInfo>(VyxBase::PointerInfo{c.owner}));
        VyxPointerEvent forced;
        engine::PointerEventData plain;
        forced.forceEventCall = c.forced;
        forced.pointerId = plain.pointerId = 3;
        // The cast gives both branches the same lvalue type, so the reference binds to the
        // original object. Without that a copy as the base type could be made, and the forced flag
        // would be lost.
        const engine::PointerEventData& e = c.forced ? static_cast<engine::PointerEventData&>(forced) : plain;
        for (VyxEventType type : all)
        {
            const bool expected = std::find(c.passing.begin(), c.passing.end(), type) != c.passing.end();
            EXPECT_EQ(log.IsEnablePointer(e, type), expected) << engine::EnumToString(type);
        }
        // A forced event with its flag cleared is an ordinary one.
        forced.forceEventCall = false;
        // TouchEnd is a good probe because a free object refuses it too, so the expected answer is
        // simply whether pointer 3 is the owner.
        EXPECT_EQ(log.IsEnablePointer(forced, VyxEventType::TouchEnd), c.owner == 3);
    }
}

// Finger 1 presses, moves and lifts while finger 2 makes a full press, move and release on the
// same box. The journal must hold finger 1's six lines and none from finger 2.
TEST_F(VyxFixture, TheFirstFingerOwnsAnObjectAndItsElementGrabsBeforeTheOtherComponents)
{
    TouchLog& log = Touchable("box", {0, 0});
    Touch(1, engine::TouchAction::Down, {0, 0});
    EXPECT_TRUE(log.grabbedAtPress);
    EXPECT_TRUE(log.IsGrabbed());
    // Read from the owner record while the finger is still down, since the record is gone by the
    // end of the test.
    const int first = log.Pointer()->Id;
    Touch(2, engine::TouchAction::Down, {0.1f, 0});
    Touch(2, engine::TouchAction::Move, {0.3f, 0.2f});
    Touch(2, engine::TouchAction::Up, {0.3f, 0.2f});
    // The kept press record follows the finger.
    Touch(1, engine::TouchAction::Move, {0.2f, 0});
    // Passes because kept is the address of the live record; a copy taken at the press would still
    // show x = 0.
    EXPECT_FLOAT_EQ(log.kept->position.x, Pixel({0.2f, 0}).x);
    Touch(1, engine::TouchAction::Up, {0.2f, 0});
    const std::string id = "#" + std::to_string(first);
    EXPECT_EQ(Journal(), (Lines{"box.Began" + id, "box.MoveBegan" + id, "box.Move" + id, "box.End" + id,
                                "box.Click" + id, "box.MoveEnd" + id}));
    EXPECT_FALSE(log.IsGrabbed());
    // The grab ends with the release itself, while the owner record is expected to be gone after
    // one further frame.
    app->Frame();
    EXPECT_EQ(log.Pointer(), nullptr);
}

// Finger 2 presses while finger 1 holds the box, so its press is refused. Freeing the box later
// must not let the rest of that touch through.
TEST_F(VyxFixture, ASecondFingerStaysRefusedAfterTheFirstLiftsUntilItPressesAgain)
{
    TouchLog& log = Touchable("box", {0, 0});
    Touch(1, engine::TouchAction::Down, {0, 0});
    Touch(2, engine::TouchAction::Down, {0.1f, 0});
    Touch(1, engine::TouchAction::Up, {0, 0});
    // Gives the ownership record its extra frame to clear, so the refusal below is tested on a
    // free object and not on one still owned by finger 1.
    app->Frame();
    Journal().clear();
    Touch(2, engine::TouchAction::Move, {0.3f, 0});
    Touch(2, engine::TouchAction::Up, {0.3f, 0});
    EXPECT_TRUE(Journal().empty());
    Touch(2, engine::TouchAction::Down, {0, 0});
    // The one line is the new press, which takes the box because nobody holds it now.
    EXPECT_EQ(Journal().size(), 1u);
    EXPECT_TRUE(log.IsGrabbed());
}

// The boxes cover x from -0.9 to -0.1 and from 0.1 to 0.9, which leaves a gap around 0.
TEST_F(VyxFixture, AFreeFingerEntersAndLeavesWhatItCrossesAndAHoldingFingerNothing)
{
    Touchable("left", {-0.5f, 0});
    Touchable("right", {0.5f, 0});
    // Pressing on empty space leaves the finger holding nothing, which is what lets it enter boxes
    // later.
    Touch(1, engine::TouchAction::Down, {-1.5f, 0});
    // The stop at 0 lies in the gap, so leaving the left box and entering the right one fall in
    // different frames.
    for (float x : {-0.5f, 0.0f, 0.5f, 1.5f})
        Touch(1, engine::TouchAction::Move, {x, 0});
    Touch(1, engine::TouchAction::Up, {1.5f, 0});
    EXPECT_EQ(Journal(), (Lines{"left.Enter#0", "left.Leave#0", "right.Enter#0", "right.Leave#0"}));

    app->Frame();
    Journal().clear();
    // This time the press lands on the left box, so the finger holds it while crossing the right
    // one.
    Touch(1, engine::TouchAction::Down, {-0.5f, 0});
    Touch(1, engine::TouchAction::Move, {0.5f, 0});
    Touch(1, engine::TouchAction::Move, {1.5f, 0});
    for (const std::string& line : Journal())
        EXPECT_EQ(line.find("Enter"), std::string::npos) << line;
    for (const std::string& line : Journal())
        EXPECT_EQ(line.find("Leave"), std::string::npos) << line;
    // The two loops would also pass on an empty journal; this line proves that the press was
    // delivered.
    EXPECT_EQ(Journal().front(), "left.Began#0");
}

// The mouse crosses onto the box, clicks and moves off. Only the click sequence is logged, and no
// move lines appear because the pointer rests while the button is down.
TEST_F(VyxFixture, TheMouseNeverEnters)
{
    Touchable("box", {0, 0});
    engine::Input::InjectMouseMove(Pixel({-1.5f, 0}));
    app->Frame();
    engine::Input::InjectMouseMove(Pixel({0, 0}));
    app->Frame();
    engine::Input::InjectMouseButton(0, true);
    app->Frame();
    engine::Input::InjectMouseButton(0, false);
    app->Frame();
    engine::Input::InjectMouseMove(Pixel({1.5f, 0}));
    app->Frame();
    EXPECT_EQ(Journal(), (Lines{"box.Began#-1", "box.End#-1", "box.Click#-1"}));
}

TEST_F(VyxFixture, SwitchingTouchOffWhileHeldReleasesTheObjectAndRefusesTheFinger)
{
    TouchLog& log = Touchable("box", {0, 0});
    Touch(1, engine::TouchAction::Down, {0, 0});
    // Switching off in the middle of a touch drops the grab at once, without waiting for a frame
    // or for the finger to lift.
    log.SetIsEnabled(false);
    EXPECT_FALSE(log.IsGrabbed());
    Touch(1, engine::TouchAction::Up, {0, 0});
    // The one line is the press, so the finger's release reached no handler.
    EXPECT_EQ(Journal().size(), 1u);
    // A forced event passes the ownership test but not the switch.
    VyxCallEvent::Execute(&log.GetGameObject(), VyxEventType::TouchEnd, false);
    EXPECT_EQ(Journal().size(), 1u);
    SpriteActivator::SetActiveVyx(&log.GetGameObject(), true);
    EXPECT_TRUE(log.IsEnabled());
}

// The right object carries two logs, so each event sent to it gives two lines, against one for the
// left.
TEST_F(VyxFixture, ExecuteAllTouchEndReleasesEveryHeldObjectOncePerComponent)
{
    TouchLog& left = Touchable("left", {-1, 0});
    TouchLog& right = Touchable("right", {1, 0});
    right.GetGameObject().AddComponent<TouchLog>().SetName("right");
    // Nobody holds either box here, yet TouchEnd arrives: the synthetic event is forced and
    // carries pointer -1.
    VyxCallEvent::ExecuteAll(VyxEventType::TouchEnd);
    EXPECT_EQ(Journal(), (Lines{"left.End#-1", "right.End#-1", "right.End#-1"}));
    Journal().clear();
    Touch(1, engine::TouchAction::Down, {-1, 0});
    Touch(2, engine::TouchAction::Down, {1, 0});
    ASSERT_TRUE(left.IsGrabbed() && right.IsGrabbed());
    // Drops the two fingers' press lines, so the count of 3 below covers the forced release alone.
    Journal().clear();
    VyxCallEvent::ExecuteAll(VyxEventType::TouchEnd);
    EXPECT_FALSE(left.IsGrabbed());
    EXPECT_FALSE(right.IsGrabbed());
    EXPECT_EQ(Journal().size(), 3u);

    Journal().clear();
    VyxCallEvent::ExecuteAll(VyxEventType::TouchEnter); // no touch exists for a synthetic pointer
    EXPECT_TRUE(Journal().empty());
    engine::CaptureLog warnings;
    // 9 matches none of the event types, so the call must log the warning and run no handler. The
    // capture has to exist before the call to see the warning.
    VyxCallEvent::Execute(&left.GetGameObject(), static_cast<VyxEventType>(9), true);
    EXPECT_TRUE(warnings.Contains(engine::LogLevel::Warning, "This EventType is not supported."));
    EXPECT_TRUE(Journal().empty());
}

// Click goes out with the recursive argument false and stays on the parent; TouchBegan goes out
// with it true and reaches the parent first, then the child.
TEST_F(VyxFixture, ExecuteReachesDescendantsOnlyWhenRecursive)
{
    TouchLog& parent = Touchable("parent", {0, 0});
    TouchLog& child = Touchable("child", {1, 0});
    child.GetTransform().SetParent(&parent.GetTransform());
    VyxCallEvent::Execute(&parent.GetGameObject(), VyxEventType::Click, false);
    VyxCallEvent::Execute(&parent.GetGameObject(), VyxEventType::TouchBegan, true);
    EXPECT_EQ(Journal(), (Lines{"parent.Click#-1", "parent.Began#-1", "child.Began#-1"}));
}

// Fills one event record step by step, so each assertion shows what the newly added field changes.
TEST_F(VyxFixture, WorldPositionIsTheHitPointWhenThereIsOneElseTheUnprojectedPoint)
{
    TouchLog& log = Touchable("box", {0.5f, 0.5f});
    // A depth of 2 makes it visible in the results whether z came from the pressed object or from
    // the plane at 0.
    log.GetTransform().SetPosition({0.5f, 0.5f, 2.0f});
    engine::PointerEventData e;
    EXPECT_EQ(VyxExtendMethod::GetWorldPosition(nullptr), glm::vec3(0));
    e.position = Pixel({1, -1});
    EXPECT_EQ(VyxExtendMethod::GetWorldPosition(&e), glm::vec3(0)); // no press camera
    e.pressEventCamera = camera;
    auto near = [](glm::vec3 a, glm::vec3 b) { return glm::length(a - b) < 1e-3f; };
    EXPECT_PRED2(near, VyxExtendMethod::GetWorldPosition(&e), glm::vec3(1, -1, 0));
    e.pointerPress = &log.GetGameObject();
    EXPECT_PRED2(near, VyxExtendMethod::GetWorldPosition(&e), glm::vec3(1, -1, 2));
    // In x and y this is the finger's point minus the object's position: 1 - 0.5 = 0.5 and -1 -
    // 0.5 = -1.5.
    EXPECT_PRED2(near, VyxExtendMethod::GetWorldDistance(&e), glm::vec3(0.5f, -1.5f, -12.0f));
    e.delta = {50, 100};
    // The fixture's view shows 100 pixels per world unit, so a delta of 50 by 100 pixels becomes
    // 0.5 by 1.
    EXPECT_PRED2(near, VyxExtendMethod::GetWorldDelta(&e), glm::vec3(0.5f, 1, 0));
    // From here the record has a hit, and the hit point wins although position still points at (1,
    // -1).
    e.pointerCurrentRaycast.gameObject = &log.GetGameObject();
    e.pointerCurrentRaycast.worldPosition = {0.6f, 0.4f, 2.0f};
    e.pointerCurrentRaycast.worldNormal = {0, 0, -1};
    EXPECT_EQ(VyxExtendMethod::GetWorldPosition(&e), glm::vec3(0.6f, 0.4f, 2.0f));
    EXPECT_EQ(VyxExtendMethod::GetWorldNormal(&e), glm::vec3(0, 0, -1));

    // A real press reads the hit on the collider.
    Touch(1, engine::TouchAction::Down, {0.6f, 0.4f});
    ASSERT_NE(log.kept, nullptr);
    EXPECT_TRUE(log.kept->pointerCurrentRaycast.IsValid());
    const glm::vec3 hit = VyxExtendMethod::GetWorldPosition(log.kept);
    EXPECT_NEAR(hit.x, 0.6f, 1e-3f);
    EXPECT_NEAR(hit.y, 0.4f, 1e-3f);
}
