/*
 * Runs an Animator on a small puppet object and checks states, clips, events and messages after an
 * exact number of frames. Nearly all tests share one controller, written as JSON below and parsed
 * anew for each test. A test changes parameters or calls Play, lets the application run, and then
 * reads the state back or looks at what the clips wrote to the transform and to Puppet. Many of
 * the numbers rest on one rule: the first step after Play poses the requested time, and only later
 * steps move it on.
 */
#include "engine/anim/Animator.h"

#include "Puppet.h"

#include "engine/anim/AnimatorSystem.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeInfo.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

namespace engine
{
namespace
{

// Each state serves particular tests. The events of walk are listed out of time order. The clip
// pose has one curve for each kind of target, with values chosen so that the middle is easy to
// work out. The clip broken puts two curves and an event that find no target beside one good
// curve. Idle and Sleep have no clip and count as one second long. Sleep can be entered from any
// state while State is 3, and left only when State is 0.
constexpr const char* CONTROLLER = R"({
  "name": "Test",
  "parameters": [
    {"name": "In", "type": "trigger"},
    {"name": "Run", "type": "bool"},
    {"name": "State", "type": "int"},
    {"name": "Speed", "type": "float", "default": 0.5}
  ],
  "clips": {
    "walk": {"length": 0.5, "loop": true,
             "events": [{"time": 0.25, "function": "Ping"}, {"time": 0, "function": "Hit", "argument": 7}]},
    "once": {"length": 0.5, "curves": [{"property": "position.x", "keys": [[0, 0], [0.5, 1]]}],
             "events": [{"time": 0.1, "function": "Say", "argument": "hello"}]},
    "pose": {"length": 1, "curves": [
      {"property": "position.x", "keys": [[0, 0], [1, 2]]},
      {"path": "Face", "property": "rotation", "keys": [[0, 0], [1, 90]]},
      {"property": "scale", "keys": [[0, 1], [1, 3]]},
      {"component": "Puppet", "field": "t", "keys": [[0, 0], [1, 10]]},
      {"property": "alpha", "component": "Puppet", "keys": [[0, 1], [1, 0]]},
      {"component": "Puppet", "field": "offset.y", "keys": [[0, 0], [1, 4]]},
      {"component": "Puppet", "field": "label", "steps": [[0, "open"], [0.6, "shut"]]},
      {"path": "Face", "property": "active", "steps": [[0, true], [0.75, false]]}
    ]},
    "long": {"length": 2, "loop": true},
    "broken": {"length": 1, "curves": [
      {"component": "Puppet", "field": "nope", "keys": [[0, 0], [1, 1]]},
      {"path": "Nobody", "property": "position.x", "keys": [[0, 0], [1, 1]]},
      {"component": "Puppet", "field": "t", "keys": [[0, 0], [1, 1]]}
    ], "events": [{"time": 0, "function": "Vanish"}]}
  },
  "layers": [{
    "name": "Base", "entry": "Idle",
    "states": [
      {"name": "Idle", "transitions": [{"to": "Walk", "conditions": [{"parameter": "In"}]}]},
      {"name": "Walk", "clip": "walk", "behaviours": ["ProbeBehaviour"],
       "transitions": [{"to": "Run", "conditions": [{"parameter": "Run"}]}]},
      {"name": "Run", "clip": "walk", "speed": 2,
       "transitions": [{"to": "Walk", "conditions": [{"parameter": "Run", "mode": "ifNot"}]}]},
      {"name": "Sleep",
       "transitions": [{"to": "Idle", "conditions": [{"parameter": "State", "mode": "equals", "threshold": 0}]}]},
      {"name": "Once", "clip": "once", "tag": "single"},
      {"name": "Hop", "clip": "once", "transitions": [{"to": "Idle", "hasExitTime": true, "exitTime": 0.95}]},
      {"name": "Pose", "clip": "pose"},
      {"name": "Broken", "clip": "broken"},
      {"name": "Long", "clip": "long"}
    ],
    "anyState": [{"to": "Sleep", "conditions": [{"parameter": "State", "mode": "equals", "threshold": 3}]}]
  }]
})";

class AnimatorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Parsing is done here and not in a member initialiser because ASSERT_NE returns from the
        // function, which a constructor does not allow.
        std::string error;
        controller = AnimatorController::Parse(CONTROLLER, "Test.json", error);
        ASSERT_NE(controller, nullptr) << error;
        animator.SetController(controller);
    }

    std::string State() const { return animator.GetCurrentAnimatorStateInfo(0).name; }
    float Normalized() const { return animator.GetCurrentAnimatorStateInfo(0).normalizedTime; }

    Application app; // 60 frames a second
    // Members are built in the order they are declared: the system needs app, face needs the
    // transform of mofli, and the components need their object.
    AnimatorSystem animation{app};
    GameObject& mofli = GameObject::Create("Mofli");
    // The clips address this object by the path Face, relative to the object that holds the
    // Animator.
    GameObject& face = GameObject::Create("Face", &mofli.GetTransform());
    Puppet& puppet = mofli.AddComponent<Puppet>();
    Animator& animator = mofli.AddComponent<Animator>();
    std::shared_ptr<AnimatorController> controller;
};

TEST_F(AnimatorTest, ParameterChangesMoveThroughTheExpectedStates)
{
    // A change to make, the frames to run after it, and the state expected then.
    struct Step
    {
        std::function<void(Animator&)> change;
        int frames;
        const char* state;
    };
    const auto none = [](Animator&) {};
    // The steps share one animator and each starts where the last one ended, so none can be moved
    // or removed alone. Hop is the closest in timing: of its first 29 frames one only poses, so 28
    // frames of 1/60 second in a clip of 0.5 seconds give 0.933, still short of the exit time
    // 0.95. The 30th frame gives 0.967 and leaves.
    const Step steps[] = {
        {none, 1, "Idle"},
        {[](Animator& a) { a.SetTrigger("In"); }, 1, "Walk"},
        {[](Animator& a) { a.Play("Idle"); }, 2, "Idle"}, // the trigger was used up
        {[](Animator& a) { a.SetTrigger("In"); }, 1, "Walk"},
        {[](Animator& a) { a.SetBool("Run", true); }, 1, "Run"},
        {[](Animator& a) { a.SetBool("Run", false); }, 1, "Walk"},
        {[](Animator& a) { a.SetInteger("State", 3); }, 1, "Sleep"}, // from any state
        {none, 2, "Sleep"},
        {[](Animator& a) { a.SetTrigger("In"); }, 1, "Sleep"}, // no use here: it waits
        {[](Animator& a) { a.SetInteger("State", 0); }, 1, "Idle"},
        {none, 1, "Walk"}, // the waiting trigger
        {[](Animator& a)
         {
             // The trigger is set and withdrawn before a step can see it, so Idle must still hold
             // three frames later.
             a.Play("Idle");
             a.SetTrigger("In");
             a.ResetTrigger("In");
         },
         3, "Idle"},
        {[](Animator& a) { a.Play("Hop", 0, 0.0f); }, 29, "Hop"},
        {none, 1, "Idle"}, // exit time reached
    };
    int index = 0;
    for (const Step& step : steps)
    {
        step.change(animator);
        app.RunFrames(step.frames);
        EXPECT_EQ(State(), step.state) << "step " << index;
        ++index;
    }
}

TEST_F(AnimatorTest, TriggersAreBindableByName)
{
    // A named variable, because the ArgRef below keeps its address and the string has to live
    // through the call.
    const std::string in = "In";
    ASSERT_TRUE(CallOperation(animator, "SetTrigger", std::array{ArgRef{typeid(std::string), &in}}));
    app.Frame();
    EXPECT_EQ(State(), "Walk");
}

TEST_F(AnimatorTest, AnAnyStateTransitionDoesNotRestartItsOwnDestination)
{
    animator.SetInteger("State", 3);
    // Enters Sleep at time 0. The condition stays true for the next six frames, and restarting on
    // each of them would hold the time near 0 instead of reaching 0.1.
    app.Frame();
    app.RunFrames(6);
    EXPECT_NEAR(Normalized(), 6.0f / 60.0f, 1e-4f); // Sleep has no clip: one second long
}

TEST_F(AnimatorTest, ATriggerSetInTheFrameStepIsTakenBeforeTheLateStep)
{
    std::string seenLate;
    // Puppet sets the trigger in its update and reads the state in its late update of the same
    // frame, so the animator's step must fall between the two.
    puppet.onUpdate = [&](Puppet&) { animator.SetTrigger("In"); };
    puppet.onLateUpdate = [&](Puppet&) { seenLate = State(); };
    app.Frame();
    EXPECT_EQ(seenLate, "Walk");
}

TEST_F(AnimatorTest, ANonLoopingStatePassesOneAndStaysWithItsLastPose)
{
    animator.Play("Once", 0, 0.0f);
    EXPECT_EQ(State(), "Once"); // at once, not at the next step
    // One frame for the pose and 45 that move: 0.75 seconds in a clip of 0.5, so the normalized
    // time is 1.5. It counts on past 1 although the pose stays at the last key.
    app.RunFrames(46);
    const AnimatorStateInfo info = animator.GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Once"));
    EXPECT_TRUE(info.IsName("Base.Once"));
    // Names must match in full, with or without the layer in front; a beginning is not enough.
    EXPECT_FALSE(info.IsName("Base.Onc"));
    EXPECT_TRUE(info.IsTag("single"));
    EXPECT_EQ(info.shortNameHash, Animator::StringToHash("Once"));
    EXPECT_FLOAT_EQ(info.length, 0.5f);
    EXPECT_NEAR(info.normalizedTime, 45.0f / 60.0f / 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(mofli.GetTransform().LocalPosition().x, 1.0f);
    animator.speed = 2.0f;
    app.Frame();
    // At double speed one frame moves 1/30 second, which is 1/15 of this clip.
    EXPECT_NEAR(Normalized() - info.normalizedTime, 2.0f / 60.0f / 0.5f, 1e-4f);
}

TEST_F(AnimatorTest, PlayPosesTheRequestedTimeBeforeMovingOn)
{
    // The time is given as a part of the length, so 0.5 means 0.25 seconds here, and the curve
    // from 0 to 1 stands at 0.5.
    animator.Play("Once", 0, 0.5f);
    EXPECT_FLOAT_EQ(Normalized(), 0.5f);
    // The requested time is shown for one whole frame. If it moved at once, the pose asked for
    // would never be seen.
    app.Frame();
    EXPECT_FLOAT_EQ(Normalized(), 0.5f);
    EXPECT_FLOAT_EQ(mofli.GetTransform().LocalPosition().x, 0.5f);
    app.Frame();
    EXPECT_NEAR(Normalized(), 0.5f + 1.0f / 60.0f / 0.5f, 1e-5f);
    animator.Play("Once"); // already current: keeps its time
    EXPECT_NEAR(Normalized(), 0.5f + 1.0f / 60.0f / 0.5f, 1e-5f);
    animator.Play("Once", 0, 0.0f);
    EXPECT_FLOAT_EQ(Normalized(), 0.0f);
}

TEST_F(AnimatorTest, EventsCallTheirOperationOncePerPass)
{
    animator.Play("Walk", 0, 0.0f);
    app.RunFrames(1 + 54); // the posing step, then 0.9 s: one and four fifths passes of 0.5 s
    // In 0.9 seconds Ping falls at 0.25 and 0.75, and Hit at 0 and 0.5. The next Hit would be at
    // 1.0.
    EXPECT_EQ(puppet.pings, 2);
    EXPECT_EQ(puppet.hits, (std::vector<int>{7, 7}));
    animator.Play("Once", 0, 0.0f);
    // Nearly twice the length of the clip. It does not loop, so its event is called a single time
    // even though the normalized time goes on.
    app.RunFrames(60);
    EXPECT_EQ(puppet.said, (std::vector<std::string>{"hello"}));
}

TEST_F(AnimatorTest, ClipsDriveTransformsActiveFlagsAndComponentFields)
{
    // Half of a one-second clip, so each keyed value is the middle of its two keys: rotation 45
    // between 0 and 90, t 5 between 0 and 10. Stepped values hold until their next step, so label
    // stays open until 0.6.
    animator.Play("Pose", 0, 0.5f);
    app.Frame();
    Transform& body = mofli.GetTransform();
    EXPECT_FLOAT_EQ(body.LocalPosition().x, 1.0f);
    EXPECT_NEAR(face.GetTransform().LocalEulerAngles().z, 45.0f, 1e-3f);
    EXPECT_FLOAT_EQ(body.LocalScale().x, 2.0f);
    EXPECT_FLOAT_EQ(body.LocalScale().y, 2.0f);
    // The curve for scale drives x and y, and z keeps its own value.
    EXPECT_FLOAT_EQ(body.LocalScale().z, 1.0f);
    EXPECT_FLOAT_EQ(puppet.t, 5.0f);
    EXPECT_FLOAT_EQ(puppet.color.a, 0.5f);
    // The alpha curve changes one channel and must leave the rest of the colour as it was.
    EXPECT_FLOAT_EQ(puppet.color.r, 1.0f);
    EXPECT_FLOAT_EQ(puppet.offset.y, 2.0f);
    EXPECT_EQ(puppet.label, "open");
    EXPECT_TRUE(face.ActiveSelf());

    // Past both steps, at 0.6 for the label and at 0.75 for the active flag.
    animator.Play("Pose", 0, 0.8f);
    app.Frame();
    EXPECT_EQ(puppet.label, "shut");
    EXPECT_FALSE(face.ActiveSelf());

    puppet.label = "changed elsewhere";
    animator.Play("Pose", 0, 0.1f); // entering again writes every step anew
    app.Frame();
    EXPECT_EQ(puppet.label, "open");
    EXPECT_TRUE(face.ActiveSelf());
}

TEST_F(AnimatorTest, DisablingHoldsTheStateAndReactivatingTheObjectRestartsIt)
{
    animator.SetTrigger("In");
    app.RunFrames(5);
    ASSERT_EQ(State(), "Walk");
    const float held = Normalized();
    // Disabling just the component freezes it: ten frames pass and the time is the same to the
    // last digit.
    animator.SetEnabled(false);
    app.RunFrames(10);
    animator.SetEnabled(true);
    EXPECT_EQ(State(), "Walk");
    EXPECT_FLOAT_EQ(Normalized(), held);

    // No transition out of Walk asks for 2, so this value moves nothing. It is there to show that
    // parameters go back to their defaults when the object is shown again.
    animator.SetInteger("State", 2);
    mofli.SetActive(false);
    app.Frame();
    mofli.SetActive(true);
    // Read before any frame runs, so the restart has to be complete when SetActive returns.
    EXPECT_EQ(State(), "Idle");
    EXPECT_EQ(animator.GetInteger("State"), 0);

    mofli.SetActive(false);
    app.Frame();
    mofli.SetActive(true); // activated and triggered in the same step
    // The trigger comes after the restart and must survive it, or a caller that shows an object
    // and triggers it at once would lose the trigger.
    animator.SetTrigger("In");
    app.Frame();
    EXPECT_EQ(State(), "Walk");
}

TEST_F(AnimatorTest, KeepingTheStateOnDisableResumesWhereItWasAfterTheObjectIsShownAgain)
{
    for (const bool keep : {true, false})
    {
        SCOPED_TRACE(keep ? "kept" : "restarted");
        animator.keepStateOnDisable = keep;
        // Without this the second pass would begin in Long, where Play with no time keeps the time
        // already reached, and 60 more frames would miss the expected 0.5.
        animator.Rebind();
        animator.Play("Long");
        // Long has no transition that looks at Run, so the parameter changes nothing and only
        // shows whether values are kept.
        animator.SetBool("Run", true);
        app.RunFrames(60); // one second into a two-second state
        ASSERT_EQ(State(), "Long");
        const float held = Normalized();
        ASSERT_NEAR(held, 0.5f, 0.02f);
        mofli.SetActive(false);
        app.RunFrames(30); // hidden for half a second
        mofli.SetActive(true);
        if (keep)
        {
            EXPECT_EQ(State(), "Long");
            EXPECT_FLOAT_EQ(Normalized(), held) << "no time passes while it is hidden";
            EXPECT_TRUE(animator.GetBool("Run"));
            app.Frame();
            EXPECT_GT(Normalized(), held) << "and it carries on";
        }
        else
        {
            EXPECT_EQ(State(), "Idle") << "back at the entry state";
            EXPECT_FALSE(animator.GetBool("Run"));
        }
    }
}

TEST_F(AnimatorTest, StateBehavioursHearEnterAndExitAndReachAParent)
{
    GameObject& sticker = GameObject::Create("Sticker");
    // The Puppet sits on the parent, while the Animator is on the child and has none beside it.
    // The counts can rise only if the behaviour searches upwards.
    Puppet& owner = sticker.AddComponent<Puppet>();
    GameObject& reveal = GameObject::Create("Reveal", &sticker.GetTransform());
    Animator& child = reveal.AddComponent<Animator>();
    child.SetController(controller);
    child.SetTrigger("In");
    app.Frame();
    EXPECT_EQ(owner.enters, 1);
    EXPECT_EQ(owner.exits, 0);
    // Run has no behaviour of its own, so what is heard in this step is the exit from Walk.
    child.SetBool("Run", true);
    app.Frame();
    EXPECT_EQ(owner.exits, 1);
    EXPECT_EQ(child.GetCurrentAnimatorStateInfo(0).name, "Run");
}

TEST_F(AnimatorTest, ABehaviourMayReplaceTheControllerFromItsOwnCallback)
{
    std::string error;
    // The swapping behaviour is followed by a second one and by a second layer. The animator may
    // still be going through these when its controller is replaced, so it must not carry on with
    // the old lists.
    const auto swapping = AnimatorController::Parse(R"({"parameters": [{"name": "Go", "type": "trigger"}],
        "layers": [{"states": [{"name": "Reveal", "behaviours": ["SwapBehaviour", "ProbeBehaviour"],
                                "transitions": [{"to": "Done", "conditions": [{"parameter": "Go"}]}]},
                               {"name": "Done"}]},
                   {"name": "Extra", "states": [{"name": "Other"}]}]})",
                                                    "Swap.json", error);
    ASSERT_NE(swapping, nullptr) << error;
    SwapBehaviour::Next() = controller;
    // Reveal is left in two ways, by a transition inside the animator's step and by a direct call
    // to Play, and both must survive the swap.
    for (const bool byPlay : {false, true})
    {
        animator.SetController(swapping);
        if (byPlay)
            animator.Play("Done");
        else
            animator.SetTrigger("Go");
        app.RunFrames(2);
        EXPECT_EQ(animator.controller, controller) << byPlay;
        EXPECT_EQ(State(), "Idle") << byPlay; // the new controller's entry state
        // The layer count drops from two to one, so a leftover of the old controller would show
        // here.
        EXPECT_EQ(animator.LayerCount(), 1) << byPlay;
    }
    // The slot is static and would otherwise hold the controller beyond this test.
    SwapBehaviour::Next().reset();
}

TEST_F(AnimatorTest, MistakesAreReportedOnceAndTheRestStillWorks)
{
    // In place before Play, so that messages given on entering the state are caught too.
    CaptureLog log;
    animator.Play("Broken", 0, 0.0f);
    // One frame poses and 30 move, which is half of the one-second clip. The good curve for t must
    // be at 0.5 in spite of its broken neighbours.
    app.RunFrames(31);
    animator.SetBool("Nope", true);
    // The same mistake a second time must not add a second message.
    animator.SetBool("Nope", true);
    // Run is a bool, so setting it as an int is refused and its value stays false.
    animator.SetInteger("Run", 1);
    animator.Play("Nowhere");
    const char* expected[] = {
        "clip 'broken' animates missing Puppet.nope",      "clip 'broken' animates missing Nobody/position.x",
        "event 'Vanish' of clip 'broken' has no receiver", "no parameter 'Nope'",
        "SetInteger: parameter 'Run' is not a int",        "no state 'Nowhere'",
    };
    for (const char* text : expected)
    {
        int count = 0;
        for (const LogRecord& r : log.records)
            count += r.message.find(text) != std::string::npos ? 1 : 0;
        EXPECT_EQ(count, 1) << text;
    }
    EXPECT_EQ(State(), "Broken");
    EXPECT_NEAR(puppet.t, 0.5f, 1e-4f);
    EXPECT_FALSE(animator.GetBool("Run"));
}

TEST_F(AnimatorTest, LayersRunSideBySideAndLaterLayersWriteLast)
{
    std::string error;
    // Both layers have a curve for position.x, but only Body has one for position.y. This tells an
    // overwritten value from one that is left alone.
    const auto layered = AnimatorController::Parse(R"({"layers": [
        {"name": "Body", "states": [{"name": "Bob", "clip": {"length": 1, "loop": true,
            "curves": [{"property": "position.x", "keys": [[0, 0], [1, 1]]}, {"property": "position.y", "keys": [[0, 0], [1, 1]]}]}}]},
        {"name": "Face", "states": [{"name": "Blank"}, {"name": "Blink", "clip": {"length": 1,
            "curves": [{"property": "position.x", "keys": [[0, 5], [1, 5]]}]}}]}]})",
                                                   "Layers.json", error);
    ASSERT_NE(layered, nullptr) << error;
    animator.SetController(layered);
    // Half a second of a one-second curve gives x = 0.5. Blank has no clip, so the second layer
    // writes nothing yet.
    app.RunFrames(30); // an entry state moves from the first step
    EXPECT_EQ(animator.LayerCount(), 2);
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(1).name, "Blank");
    EXPECT_NEAR(mofli.GetTransform().LocalPosition().x, 0.5f, 1e-4f);
    animator.Play("Blink"); // found in the second layer
    app.Frame();
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(0).name, "Bob");
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(1).IsName("Face.Blink"));
    EXPECT_FLOAT_EQ(mofli.GetTransform().LocalPosition().x, 5.0f);
    // Body went on while Blink was playing: 31 frames by now, and no other layer writes y.
    EXPECT_NEAR(mofli.GetTransform().LocalPosition().y, 31.0f / 60.0f, 1e-4f);
    CaptureLog log;
    // Asking for a layer that does not exist gives an empty state and a warning, not a failure.
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(2).name, "");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no layer 2"));
}

TEST_F(AnimatorTest, AnAnimatorWithoutAControllerDoesNothingButSayWhy)
{
    GameObject& plain = GameObject::Create("Plain");
    Animator& empty = plain.AddComponent<Animator>();
    CaptureLog log;
    empty.SetTrigger("In");
    empty.Play("Idle");
    app.Frame();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'Plain': SetTrigger without a controller"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'Plain': Play without a controller"));
    EXPECT_EQ(empty.LayerCount(), 0);
    // Written straight to the field, without SetController. The animator has to notice this by
    // itself in its next step and enter the entry state.
    empty.controller = controller; // set as scene data sets it
    app.Frame();
    EXPECT_EQ(empty.GetCurrentAnimatorStateInfo(0).name, "Idle");
}

} // namespace
} // namespace engine
