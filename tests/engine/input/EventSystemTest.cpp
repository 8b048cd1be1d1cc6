/*
 * Injects raw touches and mouse input, runs frames and compares the callbacks that reach recorder
 * components with the expected ones. The recorders write lines such as "A.Down" to the shared
 * PointerJournal, which is cleared between cases that reuse the same objects. Input is queued
 * first and dispatched by the EventSystem when a frame runs, so how events are grouped into frames
 * is part of each case. Other tests look at the pointer record itself, the drag threshold and
 * events sent directly through ExecuteEvents.
 */
#include "PointerFixture.h"

#include "engine/input/ExecuteEvents.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeInfo.h"
#include "engine/runtime/Log.h"

#include <gmock/gmock.h>

#include <vector>

using engine::Input;
using engine::TouchAction;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace
{

// One raw event; a device finger of -1 stands for the mouse.
struct Act
{
    std::int64_t finger;
    TouchAction action;
    glm::vec2 pixel;
};
using Frame = std::vector<Act>;

// Each inner list is the input of one app frame. The expected lines read object, then callback,
// and a drag adds its horizontal movement in pixels.
struct Sequence
{
    const char* name;
    std::vector<Frame> frames;
    std::vector<std::string> expected;
};

constexpr std::int64_t MOUSE = -1;
// World x of -1 and 1 land on pixels 100 and 300, and y of 0 and -1 on 150 and 50, so a unit is
// 100 pixels and pixel y grows upwards.
constexpr glm::vec2 A{100, 150};     // object A
constexpr glm::vec2 B{300, 150};     // object B
constexpr glm::vec2 ICON{200, 50};   // an icon inside a view that handles drags
constexpr glm::vec2 EMPTY{200, 150}; // background between A and B

// The mouse has no single call for position and button, so the move goes first and the press or
// release then happens at the new place. For the mouse, a Move or Cancel does no more than move
// it.
void Play(const Act& a)
{
    if (a.finger != MOUSE)
        return Input::InjectTouch(a.finger, a.action, a.pixel);
    Input::InjectMouseMove(a.pixel);
    if (a.action == TouchAction::Down || a.action == TouchAction::Up)
        Input::InjectMouseButton(0, a.action == TouchAction::Down);
}

class PointerSequenceTest : public PointerFixture
{
};

} // namespace

TEST_F(PointerSequenceTest, EachObjectGetsItsCallbacksInOrder)
{
    Box("A", {-1.0f, 0.0f}).AddComponent<PointerRecorder>();
    Box("B", {1.0f, 0.0f}).AddComponent<PointerRecorder>();
    engine::GameObject& view = engine::GameObject::Create("View");
    // The drag handler sits on the parent and the tap handler on the icon, so a drag that starts
    // on the icon has to pass up to the view.
    view.AddComponent<DragRecorder>();
    Box("Icon", {0.0f, -1.0f}, &view.GetTransform()).AddComponent<TapRecorder>();

    // Moves within one frame are merged: +20 and +50 give a single Drag:50, and going on from 150
    // to B at 300 gives Drag:150. On the icon, the view taking the drag ends the press with
    // Icon.Up and no click. A cancelled touch also gets Up without Click, and a finger pressed on
    // the background causes only Enter and Exit.
    const std::vector<Sequence> cases = {
        {"tap",
         {{{1, TouchAction::Down, A}}, {{1, TouchAction::Up, A}}},
         {"A.Enter", "A.Down", "A.Up", "A.Click", "A.Exit"}},
        {"cancelled touch",
         {{{1, TouchAction::Down, A}}, {{1, TouchAction::Cancel, A}}},
         {"A.Enter", "A.Down", "A.Up", "A.Exit"}},
        {"tap with jitter under the threshold",
         {{{1, TouchAction::Down, A}}, {{1, TouchAction::Move, A + glm::vec2(6, 5)}}, {{1, TouchAction::Up, A}}},
         {"A.Enter", "A.Down", "A.Up", "A.Click", "A.Exit"}},
        {"drag off and release elsewhere",
         {{{1, TouchAction::Down, A}},
          {{1, TouchAction::Move, A + glm::vec2(20, 0)}, {1, TouchAction::Move, A + glm::vec2(50, 0)}},
          {{1, TouchAction::Move, B}},
          {{1, TouchAction::Up, B}}},
         {"A.Enter", "A.Down", "A.Exit", "A.BeginDrag", "A.Drag:50", "B.Enter", "A.Drag:150", "A.Up", "B.Drop",
          "A.EndDrag", "B.Exit"}},
        {"drag from an icon inside a view",
         {{{1, TouchAction::Down, ICON}},
          {{1, TouchAction::Move, ICON + glm::vec2(30, 0)}},
          {{1, TouchAction::Move, ICON + glm::vec2(35, 0)}},
          {{1, TouchAction::Up, ICON}}},
         {"Icon.Down", "Icon.Up", "View.BeginDrag", "View.Drag:30", "View.Drag:5", "View.Drag:-35", "View.EndDrag"}},
        {"two fingers on two objects",
         {{{1, TouchAction::Down, A}, {2, TouchAction::Down, B}}, {{1, TouchAction::Up, A}}, {{2, TouchAction::Up, B}}},
         {"A.Enter", "A.Down", "B.Enter", "B.Down", "A.Up", "A.Click", "A.Exit", "B.Up", "B.Click", "B.Exit"}},
        {"finger pressed on the background sliding over objects",
         {{{1, TouchAction::Down, EMPTY}},
          {{1, TouchAction::Move, A}},
          {{1, TouchAction::Move, EMPTY}},
          {{1, TouchAction::Move, B}},
          {{1, TouchAction::Up, B}}},
         {"A.Enter", "A.Exit", "B.Enter", "B.Exit"}},
        {"the mouse",
         {{{MOUSE, TouchAction::Move, A}},
          {{MOUSE, TouchAction::Down, A}},
          {{MOUSE, TouchAction::Up, A}},
          {{MOUSE, TouchAction::Move, EMPTY}}},
         {"A.Enter", "A.Down", "A.Up", "A.Click", "A.Exit"}},
    };
    for (const Sequence& sequence : cases)
    {
        SCOPED_TRACE(sequence.name);
        // All cases share the same objects and one journal, so lines of the previous case must go
        // first.
        PointerJournal::Lines().clear();
        for (const Frame& frame : sequence.frames)
        {
            for (const Act& act : frame)
                Play(act);
            app->Frame();
        }
        // Two frames without input let a late or repeated callback show up in the case that caused
        // it.
        app->RunFrames(2);
        EXPECT_THAT(PointerJournal::Lines(), ElementsAreArray(sequence.expected));
    }
}

TEST_F(PointerSequenceTest, RecordIsKeptAndUpdatedInPlaceForTheWholeTouch)
{
    auto& a = Box("A", {-1.0f, 0.0f}).AddComponent<PointerRecorder>();
    Input::InjectTouch(7, TouchAction::Down, A);
    app->Frame();
    ASSERT_NE(a.kept, nullptr);
    // The address is kept to show that later frames change the same record instead of making a new
    // one.
    engine::PointerEventData* record = a.kept;
    // Pointer ids are given out by the input system: device finger 7 is pointer 0.
    EXPECT_EQ(record->pointerId, 0);
    EXPECT_EQ(record->pressPosition, A);
    EXPECT_EQ(record->pointerPress.Get(), &a.GetGameObject());
    EXPECT_EQ(record->pressEventCamera.Get(), camera);
    ASSERT_TRUE(record->pointerCurrentRaycast.IsValid());
    EXPECT_NEAR(record->pointerCurrentRaycast.worldPosition.x, -1.0f, 1e-4f);

    // 80 pixels to the right of A: far enough to leave the object and to count as a drag.
    Input::InjectTouch(7, TouchAction::Move, {180, 150});
    app->Frame();
    EXPECT_EQ(events->PointerData(0), record);
    EXPECT_EQ(record->position, glm::vec2(180, 150));
    EXPECT_EQ(record->delta, glm::vec2(80, 0));
    EXPECT_FALSE(record->pointerCurrentRaycast.IsValid()); // off A now
    EXPECT_TRUE(record->dragging);

    Input::InjectTouch(7, TouchAction::Up, {180, 150});
    app->Frame();
    EXPECT_EQ(events->PointerData(0), nullptr);
    EXPECT_FALSE(record->pointerPress.IsAlive());
}

TEST_F(PointerSequenceTest, TouchQueryOfTheFrameAgreesWithTheEvents)
{
    struct PhaseProbe final : engine::Behaviour, engine::IPointerDownHandler, engine::IPointerUpHandler
    {
        // The probe has no type information of its own, so it reports that of Behaviour.
        const engine::TypeInfo& Type() const override { return engine::Behaviour::StaticType(); }
        std::vector<engine::TouchPhase> phases;
        // Looks up the touch behind the event in the touch list of the same frame. If the ids did
        // not match, nothing would be noted and the expected phases would be missing.
        void Note(const engine::PointerEventData& e)
        {
            for (const engine::Touch& t : Input::Touches())
                if (t.fingerId == e.pointerId)
                    phases.push_back(t.phase);
        }
        void OnPointerDown(engine::PointerEventData& e) override { Note(e); }
        void OnPointerUp(engine::PointerEventData& e) override { Note(e); }
    };
    auto& probe = static_cast<PhaseProbe&>(Box("A", {-1.0f, 0.0f}).AddComponent(std::make_unique<PhaseProbe>()));
    Input::InjectTouch(3, TouchAction::Down, A);
    Input::InjectTouch(3, TouchAction::Up, A); // same frame: the release waits a frame
    // The held-back release needs the second frame. Each callback must see its own phase, Began on
    // the first frame and Ended on the second.
    app->RunFrames(2);
    EXPECT_THAT(probe.phases, ElementsAre(engine::TouchPhase::Began, engine::TouchPhase::Ended));
}

TEST_F(PointerSequenceTest, DragThresholdComesFromTheScreensDpi)
{
    struct Case
    {
        float dpi;
        int expected;
    };
    // Half a centimetre in whole pixels: 254 dpi is 100 pixels per cm, giving 50, and 160 dpi
    // gives 31.5, cut to 31. A dpi of 0 means the density is unknown, so the fixed fallback is
    // used.
    for (const Case c : {Case{254.0f, 50}, Case{160.0f, 31}, Case{0.0f, engine::EventSystem::FALLBACK_DRAG_THRESHOLD}})
    {
        engine::Screen::SetDpi(c.dpi);
        // -1 asks for the threshold to be worked out from the dpi; a set value such as the 3 below
        // is used as it is.
        events->pixelDragThreshold = -1;
        EXPECT_EQ(events->DragThreshold(), c.expected) << c.dpi;
    }
    events->pixelDragThreshold = 3;
    EXPECT_EQ(events->DragThreshold(), 3);

    // A 40-pixel move is a drag at 3 pixels but not at the 0.5 cm of 254 dpi.
    Box("A", {-1.0f, 0.0f}).AddComponent<PointerRecorder>();
    engine::Screen::SetDpi(254.0f);
    events->pixelDragThreshold = -1;
    Input::InjectTouch(1, TouchAction::Down, A);
    app->Frame();
    Input::InjectTouch(1, TouchAction::Move, A + glm::vec2(0, 30));
    app->Frame();
    EXPECT_THAT(PointerJournal::Lines(), ElementsAre("A.Enter", "A.Down"));
}

TEST_F(PointerSequenceTest, InactiveObjectsAndDisabledComponentsGetNothing)
{
    engine::GameObject& a = Box("A", {-1.0f, 0.0f});
    // Disabling one component does not hide the object: the TapRecorder beside it still gets the
    // press, release and click.
    a.AddComponent<PointerRecorder>().SetEnabled(false);
    a.AddComponent<TapRecorder>();
    Input::InjectTouch(1, TouchAction::Down, A);
    app->Frame();
    Input::InjectTouch(1, TouchAction::Up, A);
    app->Frame();
    EXPECT_THAT(PointerJournal::Lines(), ElementsAre("A.Down", "A.Up", "A.Click"));

    PointerJournal::Lines().clear();
    a.SetActive(false);
    Input::InjectTouch(1, TouchAction::Down, A);
    app->Frame();
    Input::InjectTouch(1, TouchAction::Up, A);
    app->Frame();
    engine::PointerEventData synthetic(events);
    EXPECT_EQ(synthetic.pointerId, -1);
    // Sending the event directly skips the hit test, so this shows that ExecuteEvents itself
    // refuses an inactive object.
    EXPECT_FALSE(engine::ExecuteEvents::Execute(&a, synthetic, engine::PointerEventKind::Click));
    EXPECT_TRUE(PointerJournal::Lines().empty());
}

TEST_F(PointerSequenceTest, SyntheticEventReachesEveryEnabledHandlerOfAnActiveObject)
{
    engine::GameObject& a = Box("A", {-1.0f, 0.0f});
    a.AddComponent<PointerRecorder>();
    a.AddComponent<TapRecorder>();
    engine::PointerEventData synthetic;
    // Both recorders handle Up, so it is written twice, while Drop reaches just one of them. No
    // pointer or hit test is involved.
    EXPECT_TRUE(engine::ExecuteEvents::Execute(&a, synthetic, engine::PointerEventKind::Up));
    EXPECT_TRUE(engine::ExecuteEvents::Execute(&a, synthetic, engine::PointerEventKind::Drop));
    EXPECT_THAT(PointerJournal::Lines(), ElementsAre("A.Up", "A.Up", "A.Drop"));
}

TEST_F(PointerSequenceTest, WithoutAnEventSystemNothingIsDispatched)
{
    Box("A", {-1.0f, 0.0f}).AddComponent<PointerRecorder>();
    // Disabling the only event system leaves no current one. The touch is still injected and the
    // frame still runs, but no callback follows.
    events->SetEnabled(false);
    EXPECT_EQ(engine::EventSystem::Current(), nullptr);
    Input::InjectTouch(1, TouchAction::Down, A);
    app->Frame();
    EXPECT_TRUE(PointerJournal::Lines().empty());
}
