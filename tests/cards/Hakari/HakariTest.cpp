/*
 * Drives the Hakari scene through touches and direct calls, and checks the scale creature's
 * behaviour from weighing to breaking and rebuilding. Food waits at an emitter, is dragged to the
 * tray or the mouth, and its emitter then supplies the next one. The tray's height against the
 * spring and slider joints gives the body a rate, which turns the needle and decides sounds, eyes
 * and launching. HakariRun loads the scene and finds the parts, so it must be built before
 * anything is read from them. Played sounds are recorded in a shared mixer, so tests count them
 * from the last clearing.
 */
#include "cards/Hakari/HakariItemDataObject.h"
#include "cards/Hakari/HakariItemEmitter.h"
#include "cards/Hakari/VyxHakariBody.h"
#include "cards/Hakari/VyxHakariBroken.h"
#include "cards/Hakari/VyxHakariItem.h"
#include "cards/Hakari/VyxHakariTray.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/audio/AudioMixer.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/SliderJoint2D.h"
#include "engine/physics2d/SpringJoint2D.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "tests/cards/CardSceneRun.h"
#include "touch/easer/EaserAlpha.h"
#include "touch/easer/EaserMove.h"
#include "touch/easer/EaserScale.h"
#include "touch/sequence/SequencialObjectController.h"
#include "touch/vyx/VyxDragableThreshold.h"
#include "touch/vyx/VyxPositionSnap.h"
#include "touch/vyx/VyxScaleSnap.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{

using FaceState = VyxHakariBody::FaceState;
using ItemState = VyxHakariItem::ItemState;

// Fixture that owns the running scene and keeps raw pointers to its main parts. The pointers to
// body, tray and wreck stay usable through a break, because breaking only deactivates those
// objects.
struct HakariRun : CardSceneRun
{
    VyxHakariBody* body = nullptr;
    VyxHakariTray* tray = nullptr;
    std::vector<HakariItemEmitter*> emitters;
    engine::GameObject* wreck = nullptr;
    // Built from the base's app, so it exists before the constructor body loads the scene and is
    // destroyed before the app.
    engine::AnimatorSystem animation{app};

    // By default the scene is run into play and given 30 more frames to settle. With false it gets
    // a single frame, which leaves it before the play state for tests of what must not happen yet.
    explicit HakariRun(bool untilPlaying = true)
    {
        EXPECT_TRUE(loader.LoadScene("Hakari"));
        if (untilPlaying)
        {
            EXPECT_TRUE(RunUntilPlaying());
            app.RunFrames(30);
        }
        else
            app.Frame();
        body = engine::FindObjectOfType<VyxHakariBody>();
        tray = engine::FindObjectOfType<VyxHakariTray>();
        emitters = engine::FindObjectsOfType<HakariItemEmitter>();
        wreck = app.ActiveScene().Find("Wreck");
        // The mixer is shared, so sounds from the scene's start or an earlier test would otherwise
        // be counted.
        engine::AudioMixer::Shared().ClearPlayed();
    }

    static int Played(const std::string& clip)
    {
        int count = 0;
        for (const engine::PlayedSound& sound : engine::AudioMixer::Shared().Played())
            count += sound.clip == clip;
        return count;
    }
    static std::vector<std::string> PlayedList()
    {
        std::vector<std::string> names;
        for (const engine::PlayedSound& sound : engine::AudioMixer::Shared().Played())
            names.push_back(sound.clip);
        return names;
    }
    static std::vector<VyxHakariItem*> Items()
    {
        std::vector<VyxHakariItem*> live;
        for (VyxHakariItem* item : engine::FindObjectsOfType<VyxHakariItem>())
            live.push_back(item);
        return live;
    }
    // Gives the food the emitter holds at this moment. After a drop, a meal or a tap the same
    // index yields another object, so callers keep their own reference to the old one. An index
    // out of range throws.
    VyxHakariItem& ItemOf(int emitter) const { return *emitters.at(static_cast<std::size_t>(emitter))->hakariItem; }
    static glm::vec3 At(const engine::Component& c) { return c.GetTransform().Position(); }
    glm::vec3 TrayDrop() const { return At(*tray) + glm::vec3(0.0f, 0.9f, 0.0f); }
    glm::vec3 Mouth() const { return app.ActiveScene().Find("eat_area")->GetTransform().Position(); }

    // Holds `from`, moves the finger to `to` and keeps it there until the drag has caught up.
    void DragTo(glm::vec3 from, glm::vec3 to, int finger = 1)
    {
        // The finger goes down at the start, takes ten equal steps and stays down, so a test can
        // look at the state during the drag before it sends the Up itself.
        Touch(finger, engine::TouchAction::Down, from);
        for (int i = 1; i <= 10; ++i)
            Touch(finger, engine::TouchAction::Move, from + (to - from) * (i / 10.0f));
        app.RunFrames(40);
    }
    void Drag(glm::vec3 from, glm::vec3 to, int finger = 1)
    {
        DragTo(from, to, finger);
        Touch(finger, engine::TouchAction::Up, to);
    }
    // Puts the tray at a spring length of `d` over the creature.
    void PlaceTray(float d)
    {
        // Body and transform are both moved, so the physics and any code reading the transform
        // agree at once, without a simulation step.
        const glm::vec2 at = glm::vec2(At(*body)) + glm::vec2(0.0f, d);
        tray->GetRigidbody2D()->SetPosition(at);
        tray->GetTransform().SetPosition({at, 0.0f});
    }
    float Rest() const { return tray->springJoint->Distance(); }
    float Lower() const { return body->sliderJoint->Limits().min; }
};

// How far the needle stands from `degrees`, either way round.
float NeedleOff(const VyxHakariBody& body, float degrees)
{
    // The remainder folds the difference into -180 to 180, so equal directions match. A needle
    // read as 270 against a wanted -90 differs by 360, which gives 0.
    return std::abs(std::remainder(body.pointer->GetTransform().LocalEulerAngles().z - degrees, 360.0f));
}

} // namespace

// The rate is the share of the way from the spring's rest length down to the slider's lower limit:
// (rest - distance) / (rest - lower). A full turn of the needle clockwise stands for 1.
TEST(VyxHakariBody, TheRateRunsFromRestToTheSlidersLowerLimitAndTurnsTheNeedle)
{
    HakariRun run;
    ASSERT_NE(run.body, nullptr);
    ASSERT_NE(run.tray, nullptr);
    ASSERT_TRUE(run.tray->springJoint);
    const float rest = run.Rest();
    const float lower = run.Lower();
    ASSERT_LT(lower, rest);
    EXPECT_FALSE(run.tray->springJoint->AutoConfigureDistance());
    EXPECT_EQ(run.body->Rate(), 0.0f) << "the empty tray rests at the spring's length";
    for (const float rate : {0.0f, 0.25f, 0.5f, 0.8f, 1.0f})
    {
        SCOPED_TRACE(rate);
        // The formula is inverted to place the tray. For a rate of 0.25 it sits a quarter of the
        // way down, and the needle must stand at -90 degrees.
        run.PlaceTray(rest + rate * (lower - rest));
        run.body->UpdateRate();
        EXPECT_NEAR(run.body->Rate(), rate, 1e-4f);
        EXPECT_EQ(run.body->rateShow, run.body->Rate());
        EXPECT_LT(NeedleOff(*run.body, -360.0f * rate), 0.05f);
    }
    run.PlaceTray(rest);
    run.body->UpdateRate();
    EXPECT_EQ(run.body->Rate(), 0.0f) << "at rest the rate is exactly 0";
}

// The cases put the limit for visible eyes between 0.023 and 0.03, and show that a face other than
// Normal hides them even at rate 0.
TEST(VyxHakariBody, TheEyesShowOnlyOnANormalFaceWithAnAlmostEmptyTray)
{
    HakariRun run;
    struct Case
    {
        FaceState face;
        float rate;
        bool eyes;
    };
    for (const Case& c : {Case{FaceState::Normal, 0.0f, true}, Case{FaceState::Normal, 0.023f, true},
                          Case{FaceState::Normal, 0.03f, false}, Case{FaceState::EatReady, 0.0f, false},
                          Case{FaceState::Eating, 0.0f, false}, Case{FaceState::Geppu, 0.0f, false}})
    {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.face) << " at " << c.rate);
        run.body->faceState = c.face;
        // A pending face change is cleared, so that UpdateFaceState judges the face this case
        // sets.
        run.body->reserveState = FaceState::None;
        run.body->SetRate(c.rate);
        run.body->UpdateFaceState();
        EXPECT_EQ(run.body->eyeL->ActiveSelf(), c.eyes);
        EXPECT_EQ(run.body->eyeR->ActiveSelf(), c.eyes);
    }
}

TEST(VyxHakariBody, JointsWithEqualRestAndLimitLogOneErrorAndGiveZero)
{
    HakariRun run;
    engine::Log::SetEnabled(true);
    engine::CaptureLog log;
    // With the lower limit equal to the rest length the divisor of the rate becomes 0.
    run.body->sliderJoint->SetLimits({run.Rest(), run.Rest() + 0.5f});
    run.PlaceTray(run.Rest() - 0.5f);
    // A nonzero rate beforehand shows that the update really writes 0 and does not merely leave an
    // old 0 in place. The second update must not log the error again.
    run.body->SetRate(0.7f);
    run.body->UpdateRate();
    run.body->UpdateRate();
    EXPECT_EQ(run.body->Rate(), 0.0f);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Creature"));
}

// A step sounds when the rate rises past its threshold between two updates, so the result depends
// on the previous rate and not on the current one alone.
TEST(VyxHakariBody, AWeightStepSoundsOncePerUpwardCrossingOfItsThreshold)
{
    HakariRun run;
    struct Case
    {
        std::vector<float> rates;
        std::vector<std::string> sounds;
    };
    // A jump over several thresholds plays only the highest one: 0 to 0.6 gives rate_2 without
    // rate_0 or rate_1. In 0, 0.35, 0.4, 0.2, 0.35 the fall is silent but arms rate_1 again, so it
    // sounds twice. Reaching exactly 0.1 is not yet a crossing.
    for (const Case& c : {Case{{0.05f, 0.15f}, {"rate_0"}}, Case{{0.0f, 0.1f}, {}}, Case{{0.0f, 0.6f}, {"rate_2"}},
                          Case{{0.0f, 0.9f}, {"rate_3"}}, Case{{0.0f, 0.35f, 0.4f, 0.2f, 0.35f}, {"rate_1", "rate_1"}},
                          Case{{0.0f, 0.2f, 0.32f, 0.55f, 0.86f}, {"rate_0", "rate_1", "rate_2", "rate_3"}},
                          Case{{0.9f, 0.5f, 0.2f}, {}}})
    {
        SCOPED_TRACE(testing::PrintToString(c.rates));
        run.body->prevRate = 0.0f;
        run.body->faceState = FaceState::Normal;
        run.body->SetRate(c.rates.front());
        // The first rate only sets the starting point. Its own jump from 0 may sound, as with 0.9,
        // so the record is cleared before the steps that count.
        run.body->UpdateFaceAnimation();
        engine::AudioMixer::Shared().ClearPlayed();
        for (std::size_t i = 1; i < c.rates.size(); ++i)
        {
            run.body->SetRate(c.rates[i]);
            run.body->UpdateFaceAnimation();
        }
        EXPECT_EQ(HakariRun::PlayedList(), c.sounds);
    }
}

TEST(VyxHakariBody, TheSqueezedVoicePlaysOnceAboveFireRateUntilTheRateFallsBack)
{
    HakariRun run;
    int expected = 0;
    struct Step
    {
        float rate;
        bool voice;
    };
    // 0.8 itself is not above the limit: it stays silent on the way up, and on the way down it
    // arms the voice again. So 0.81 plays, 0.95 and 0.85 do not, and after 0.8 the 0.9 plays once
    // more.
    for (const Step& s : {Step{0.5f, false}, Step{0.8f, false}, Step{0.81f, true}, Step{0.95f, false},
                          Step{0.85f, false}, Step{0.8f, false}, Step{0.9f, true}})
    {
        SCOPED_TRACE(s.rate);
        run.body->SetRate(s.rate);
        run.body->UpdateTidimu();
        // The bool adds 0 or 1, so expected is the running total and an extra sound shows at the
        // step that caused it.
        expected += s.voice;
        EXPECT_EQ(HakariRun::Played("tidimu"), expected);
    }
}

// Follows one food through its states: waiting without gravity, held over the tray, then released
// and weighed as a solid body.
TEST(VyxHakariItem, AFoodDroppedOnTheTrayIsWeighedAndItsEmitterMakesTheNext)
{
    HakariRun run;
    ASSERT_EQ(run.emitters.size(), 3u);
    VyxHakariItem& food = run.ItemOf(0);
    EXPECT_EQ(food.GetRigidbody2D()->GravityScale(), 0.0f) << "it waits at its emitter";
    EXPECT_EQ(food.GetSpriteRenderer()->sortingOrder, VyxHakariItem::OrderStay);
    // The finger is kept down here, because the drag order and the gravity area have to be seen
    // before the release changes the state.
    run.DragTo(HakariRun::At(food), run.TrayDrop());
    EXPECT_EQ(food.GetSpriteRenderer()->sortingOrder, VyxHakariItem::OrderDrag);
    EXPECT_TRUE(food.InGravityArea());
    run.Touch(1, engine::TouchAction::Up, run.TrayDrop());
    EXPECT_EQ(food.State(), ItemState::Measureing);
    EXPECT_EQ(food.GetRigidbody2D()->GravityScale(), VyxHakariItem::WEIGHED_GRAVITY_SCALE);
    // As a trigger the food would fall through the tray; a solid collider lets it rest there and
    // press the spring down. The position snap is off too, so nothing pulls it back to its
    // emitter.
    EXPECT_FALSE(food.GetCollider2D()->IsTrigger());
    EXPECT_FALSE(food.positionSnap->Enabled());
    EXPECT_EQ(food.dragable->thresholdDistance, 0.0f);
    EXPECT_EQ(food.GetSpriteRenderer()->sortingOrder, VyxHakariItem::OrderMeasure);
    // The frames let the tray sink under the food and the emitter produce its next one.
    run.app.RunFrames(90);
    EXPECT_NE(&run.ItemOf(0), &food) << "a new food waits at the emitter";
    EXPECT_EQ(run.ItemOf(0).State(), ItemState::Stay);
    const float mass = food.GetRigidbody2D()->Mass();
    // This is how much the spring has been shortened. Divided by the whole travel from rest to the
    // lower limit, it must equal the rate the body worked out during the frames.
    const float spring = run.Rest() - glm::distance(HakariRun::At(*run.tray), HakariRun::At(*run.body));
    EXPECT_GT(run.body->Rate(), 0.02f) << "the spring gives under " << mass;
    EXPECT_NEAR(run.body->Rate(), spring / (run.Rest() - run.Lower()), 1e-3f);
    EXPECT_LT(NeedleOff(*run.body, -360.0f * run.body->Rate()), 0.05f);
    ASSERT_EQ(run.body->inGravityAreaItemList.size(), 1u);
    EXPECT_EQ(run.body->inGravityAreaItemList.front().Get(), &food);
}

// Releasing the tray only reserves a launch, and the next frame carries it out. The touch end is
// called directly, so the rate can be set to an exact value just before it.
TEST(VyxHakariTray, ReleasedAtExactlyFireRateItStaysAndJustAboveItLaunchesAtTheNextStep)
{
    HakariRun run;
    VyxHakariItem& food = run.ItemOf(0);
    run.Drag(HakariRun::At(food), run.TrayDrop());
    run.app.RunFrames(60);
    ASSERT_EQ(food.State(), ItemState::Measureing);
    VyxHakariItem& waiting = run.ItemOf(1);
    engine::PointerEventData event;

    run.body->SetRate(VyxHakariBody::FireRate());
    run.tray->OnTouchEnd(event);
    EXPECT_FALSE(run.tray->reserveFire);
    run.app.Frame();
    EXPECT_EQ(HakariRun::Played("fire"), 0);

    // The rate is set again because the frame in between recomputes it from the joints.
    run.body->SetRate(0.81f);
    run.tray->OnTouchEnd(event);
    EXPECT_TRUE(run.tray->reserveFire);
    // The food may already be moving on the tray, so the launch is measured as a change in speed.
    const glm::vec2 before = food.GetRigidbody2D()->Velocity();
    run.app.Frame();
    EXPECT_FALSE(run.tray->reserveFire);
    EXPECT_EQ(HakariRun::Played("fire"), 1);
    // A force scaled by mass changes the speed by the same amount for light and heavy food. Half
    // of fireForceItem is the lower bound, leaving room for gravity and contacts within the step.
    EXPECT_GT(food.GetRigidbody2D()->Velocity().y - before.y, 0.5f * run.tray->fireForceItem)
        << "every weighed item gets fireForceItem per unit of mass";
    EXPECT_GT(run.tray->GetRigidbody2D()->Velocity().y, 0.0f);
    EXPECT_LT(glm::length(waiting.GetRigidbody2D()->Velocity()), 0.5f) << "a waiting item is not launched";
    EXPECT_LE(glm::length(food.GetRigidbody2D()->Velocity()), 100.0f);
    // Further frames must not launch again, since the reservation was used up by the first.
    run.app.RunFrames(5);
    EXPECT_EQ(HakariRun::Played("fire"), 1);
    EXPECT_GT(HakariRun::At(food).y, HakariRun::At(*run.tray).y + 0.5f) << "it flies off the tray";
}

TEST(VyxHakariBody, AFoodInTheMouthOpensItAndLeavingClosesItAFrameLater)
{
    HakariRun run;
    VyxHakariItem& food = run.ItemOf(1);
    const glm::vec3 home = HakariRun::At(food);
    run.DragTo(home, run.Mouth());
    EXPECT_TRUE(food.InEatArea());
    EXPECT_EQ(run.body->faceState, FaceState::EatReady);
    // Either of two clips may be chosen, so the sum is checked: exactly one must have played.
    EXPECT_EQ(HakariRun::Played("open_a") + HakariRun::Played("open_b"), 1);
    // The finger carries the food home without lifting, so it is the leaving that closes the mouth
    // and not a drop.
    for (int i = 1; i <= 10; ++i)
        run.Touch(1, engine::TouchAction::Move, run.Mouth() + (home - run.Mouth()) * (i / 10.0f));
    run.app.RunFrames(40);
    EXPECT_FALSE(food.InEatArea());
    EXPECT_EQ(run.body->faceState, FaceState::Normal);
    run.Touch(1, engine::TouchAction::Up, home);
}

// Each meal counts at the moment of release, while the food shrinks, fades and moves into the
// mouth afterwards. Once five are eaten, a further drop is refused with a burp and the food
// survives.
TEST(VyxHakariBody, FiveFoodsAreEatenAndTheSixthOnlyMakesItBurp)
{
    HakariRun run;
    for (int n = 1; n <= 5; ++n)
    {
        SCOPED_TRACE(n);
        // The meals take turns among the emitters, 1, 2, 0, 1, 2, so each has had time to refill
        // before it is used again.
        VyxHakariItem& food = run.ItemOf(n % 3);
        engine::GameObject& object = food.GetGameObject();
        run.Drag(HakariRun::At(food), run.Mouth());
        EXPECT_EQ(run.body->eatCount, n);
        EXPECT_EQ(HakariRun::Played("eat"), n);
        EXPECT_TRUE(food.easerMove->isMoving && food.easerScale->isMoving && food.easerAlpha->isMoving);
        EXPECT_FALSE(food.dragable->Enabled());
        // After 40 frames the easing is well advanced but the object must still exist; 25 more
        // take it past its removal and the arrival of the replacement.
        run.app.RunFrames(40);
        EXPECT_LT(glm::distance(HakariRun::At(food), run.Mouth()), 0.6f) << "into the mouth";
        EXPECT_LT(food.GetTransform().LocalScale().x, 0.5f);
        EXPECT_LT(food.GetSpriteRenderer()->color.a, 0.5f);
        EXPECT_FALSE(object.IsDestroying()) << "gone only after a second";
        run.app.RunFrames(25);
        EXPECT_EQ(engine::FindObjectsOfType<VyxHakariItem>().size(), 3u) << "its emitter made a new one";
        EXPECT_NE(&run.ItemOf(n % 3), &food);
        // The face has to be back to Normal before the next drop, or the eating clip would carry
        // over into the following round.
        run.app.RunFrames(60);
        EXPECT_EQ(run.body->faceState, FaceState::Normal) << "the eating face plays once";
    }
    VyxHakariItem& sixth = run.ItemOf(0);
    run.Drag(HakariRun::At(sixth), run.Mouth());
    EXPECT_EQ(run.body->eatCount, 5);
    EXPECT_EQ(HakariRun::Played("geppu_a") + HakariRun::Played("geppu_b"), 1);
    EXPECT_EQ(run.body->geppuCount, 1);
    EXPECT_EQ(run.body->geppuSeq->seqObjName, "play");
    // The count and the sound change with the drop itself, but the face takes up its reserved
    // state only in the next frame.
    run.app.Frame();
    EXPECT_EQ(run.body->faceState, FaceState::Geppu);
    run.app.RunFrames(120);
    EXPECT_EQ(&run.ItemOf(0), &sixth) << "not eaten: it goes back to its emitter";
    EXPECT_LT(glm::distance(HakariRun::At(sixth), HakariRun::At(*run.emitters[0])), 0.1f);
    EXPECT_EQ(run.body->faceState, FaceState::Normal);
}

TEST(VyxHakariBody, ThreeBurpsSoundAsBurpsAndLaterOnesAsARefusal)
{
    HakariRun run;
    // Starting with a full stomach makes the very first drop a burp, without five meals before it.
    run.body->eatCount = run.body->eatMaxNum;
    for (int burp = 1; burp <= 6; ++burp)
    {
        SCOPED_TRACE(burp);
        engine::AudioMixer::Shared().ClearPlayed();
        // Neither the burp nor the refusal needs an item, so null stands for the dropped food.
        // Drops 1 to 3 play one of the two burps, and 4 to 6 play iran.
        run.body->OnDropEatItem(nullptr);
        const int burps = HakariRun::Played("geppu_a") + HakariRun::Played("geppu_b");
        EXPECT_EQ(burps, burp <= 3 ? 1 : 0);
        EXPECT_EQ(HakariRun::Played("iran"), burp <= 3 ? 0 : 1);
    }
}

TEST(VyxHakariBody, EatingAndBurpingPlayOnceAndADropDuringThemRestartsTheClip)
{
    HakariRun run;
    engine::Animator& face = *run.body->faceAnimator;
    struct Case
    {
        int eaten;
        std::string state;
    };
    // With 0 eaten, both drops of the case stay below the limit of five and play the eating clip.
    // With 5 eaten, both are refused and play the burp.
    for (const Case& c : {Case{0, VyxHakariBody::FACE_EATING}, Case{5, VyxHakariBody::FACE_GEPPU}})
    {
        SCOPED_TRACE(c.state);
        run.body->eatCount = c.eaten;
        run.body->OnDropEatItem(nullptr);
        run.app.RunFrames(3);
        ASSERT_TRUE(face.GetCurrentAnimatorStateInfo(0).IsName(c.state));
        run.app.RunFrames(20);
        // The clip must be clearly under way before the second drop; otherwise a low time
        // afterwards would not prove a restart.
        EXPECT_GT(face.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.3f);
        run.body->OnDropEatItem(nullptr);
        run.app.Frame();
        EXPECT_LT(face.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.1f) << "restarted from its start";
        EXPECT_NE(run.body->faceState, FaceState::Normal);
        run.app.RunFrames(60);
        EXPECT_EQ(run.body->faceState, FaceState::Normal);
        EXPECT_TRUE(face.GetCurrentAnimatorStateInfo(0).IsName(VyxHakariBody::FACE_NORMAL));
        EXPECT_EQ(face.GetInteger("State"), 0);
    }
}

// Taps add up only while they follow each other quickly, and the tenth in such a row breaks the
// creature.
TEST(VyxHakariBody, NineQuickTapsAndAPauseCountAgainAndTenQuickTapsBreakIt)
{
    HakariRun run;
    const glm::vec3 creature = HakariRun::At(*run.body) + glm::vec3(0.0f, -0.5f, 0.0f);
    for (int i = 0; i < 9; ++i)
        run.Tap(creature);
    EXPECT_EQ(run.body->repeatTapCount, 9);
    run.app.RunFrames(31);
    run.Tap(creature);
    EXPECT_EQ(run.body->repeatTapCount, 1);
    EXPECT_TRUE(run.body->GetGameObject().ActiveSelf());
    // This pause drops the single tap made above. Without it the count would start at 1, and the
    // ninth tap of the next loop would already be the tenth.
    run.app.RunFrames(31);
    for (int i = 0; i < 9; ++i)
        run.Tap(creature);
    EXPECT_TRUE(run.body->GetGameObject().ActiveSelf());
    run.Tap(creature);
    EXPECT_FALSE(run.body->GetGameObject().ActiveSelf());
    EXPECT_TRUE(run.wreck->ActiveSelf());
}

TEST(VyxHakariBody, TapsAndTheRateDoNothingOutsidePlay)
{
    HakariRun run(false);
    ASSERT_NE(ContentManager::Instance()->CurrentState(), ContentEntireState::Play);
    engine::PointerEventData event;
    // Twelve clicks are more than the ten that break the creature in play, so an unchanged count
    // shows that they are ignored.
    for (int i = 0; i < 12; ++i)
        run.body->OnClick(event);
    EXPECT_EQ(run.body->repeatTapCount, 0);
    EXPECT_TRUE(run.body->GetGameObject().ActiveSelf());

    ASSERT_TRUE(run.RunUntilPlaying());
    ContentManager::Instance()->PlayOut();
    run.app.Frame();
    ASSERT_EQ(ContentManager::Instance()->CurrentState(), ContentEntireState::Out);
    // A kinematic body is not moved by the spring, so the tray stays at the lower limit, where an
    // update would give a rate of 1 and a full turn.
    run.tray->GetRigidbody2D()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    run.PlaceTray(run.Lower());
    run.app.RunFrames(2);
    // The rate is still 0 although the tray is fully down, so it is not updated outside play.
    EXPECT_EQ(run.body->Rate(), 0.0f);
    EXPECT_LT(NeedleOff(*run.body, 0.0f), 1e-4f);
}

// The break depends on the summed mass of listed foods that nobody holds, and it is looked at only
// when needGravityBreakCheck is set.
TEST(VyxHakariBody, TooMuchWeightBreaksItButAHeldFoodDoesNotCount)
{
    HakariRun run;
    std::vector<VyxHakariItem*> foods;
    for (int i = 0; i < 3; ++i)
        foods.push_back(&run.ItemOf(i));
    const float limit = run.body->gravityBreakMass;
    for (VyxHakariItem* food : foods)
    {
        // One food at 0.6 of the limit is bearable and two make 1.2 times the limit, so each step
        // below turns on whether one or two of them count.
        food->GetRigidbody2D()->SetMass(limit * 0.6f);
        run.body->AddInGravityList(food);
    }
    run.body->AddInGravityList(foods[1]);
    ASSERT_EQ(run.body->inGravityAreaItemList.size(), 3u) << "each item once";
    // Two foods stay listed, but one of them is held next, which leaves 0.6 of the limit and no
    // break.
    run.body->RemoveInGravityList(foods[2]);
    run.Touch(1, engine::TouchAction::Down, HakariRun::At(*foods[1]));
    ASSERT_TRUE(foods[1]->IsGrabbed());
    run.body->needGravityBreakCheck = true;
    run.app.Frame();
    EXPECT_FALSE(run.body->needGravityBreakCheck);
    EXPECT_TRUE(run.body->GetGameObject().ActiveSelf()) << "the held one does not weigh";
    // The Ref is taken before the release because it turns empty when its object is destroyed,
    // which a raw pointer cannot show.
    const engine::Ref<VyxHakariItem> held = foods[1];
    run.Touch(1, engine::TouchAction::Up, HakariRun::At(*foods[1]));
    ASSERT_FALSE(held) << "a tap swapped it";
    // The first and third food now weigh 1.2 times the limit together, yet nothing breaks until
    // the flag asks for a check.
    run.body->AddInGravityList(foods[2]);
    run.app.RunFrames(2);
    EXPECT_TRUE(run.body->GetGameObject().ActiveSelf()) << "checked only after a collision";
    run.body->needGravityBreakCheck = true;
    run.app.Frame();
    EXPECT_FALSE(run.body->GetGameObject().ActiveSelf());
    EXPECT_TRUE(run.wreck->ActiveSelf());
}

// Breaking swaps the creature, its tray and the emitters for the wreck; a later tap swaps them
// back and starts the meal count at 0.
TEST(VyxHakariBroken, TheBreakBlowsTheFoodAwayAndATapAfterASecondRebuilds)
{
    HakariRun run;
    VyxHakariItem& weighed = run.ItemOf(0);
    // A food is already on the tray, so the break has to clear away weighed food as well as
    // waiting food.
    run.Drag(HakariRun::At(weighed), run.TrayDrop());
    run.app.RunFrames(30);
    engine::Log::SetEnabled(true);
    engine::CaptureLog log;
    run.body->BreakBody();
    EXPECT_TRUE(run.wreck->ActiveSelf());
    EXPECT_FALSE(run.body->GetGameObject().ActiveSelf());
    EXPECT_FALSE(run.tray->GetGameObject().ActiveInHierarchy()) << "the tray goes with the creature";
    for (const HakariItemEmitter* emitter : run.emitters)
        EXPECT_FALSE(emitter->GetGameObject().ActiveSelf());
    EXPECT_EQ(HakariRun::Played("break"), 1);
    EXPECT_EQ(HakariRun::Played("break_voice_a") + HakariRun::Played("break_voice_b"), 1);
    auto& broken = *run.wreck->GetComponent<VyxHakariBroken>();
    // The sequences are read after a frame, which lets them switch to the object of the break.
    run.app.Frame();
    EXPECT_EQ(broken.bodySeq->seqObjName, "break");
    EXPECT_EQ(broken.smokeSeq->seqObjName, "break");
    ASSERT_TRUE(broken.bodySeq->curObj);
    EXPECT_NE(broken.bodySeq->curObj->Name(), "Blank") << "the pieces show";

    const glm::vec3 wreck = run.wreck->GetTransform().Position();
    run.app.RunFrames(30);
    // The wreck ignores this early tap, so the tap that causes the break cannot also rebuild it at
    // once.
    run.Tap(wreck);
    EXPECT_FALSE(log.Contains("reset")) << "too soon";
    EXPECT_TRUE(run.wreck->ActiveSelf());
    run.app.RunFrames(120);
    // The emitters are inactive by now, so no replacements appear and the list can become empty.
    EXPECT_TRUE(HakariRun::Items().empty()) << "every food left the stage and was destroyed";

    run.Tap(wreck);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "reset"));
    EXPECT_FALSE(run.wreck->ActiveSelf());
    EXPECT_TRUE(run.body->GetGameObject().ActiveSelf());
    EXPECT_EQ(broken.bodySeq->seqObjName, "blank");
    EXPECT_EQ(HakariRun::Played("reset"), 1);
    run.app.RunFrames(2);
    EXPECT_EQ(HakariRun::Items().size(), 3u) << "the emitters make new food";
    EXPECT_EQ(run.body->faceState, FaceState::Normal);
    EXPECT_EQ(run.body->eatCount, 0);
}

TEST(HakariItemEmitter, EmittersShareOneOrderAndATapSwapsTheFoodForTheNext)
{
    HakariRun run;
    HakariItemDataObject& order = *run.emitters[0]->dataObj;
    for (const HakariItemEmitter* emitter : run.emitters)
        EXPECT_EQ(emitter->dataObj.get(), &order);
    ASSERT_GE(order.itemArray.size(), 5u);
    // The name is read before the tap, since the tap draws from the order and moves current on.
    // current indexes the shuffled list, whose entry in turn indexes itemArray.
    const std::string next = order.itemArray[static_cast<std::size_t>(order.shuffleIndexList[order.current])]->Name();
    const engine::Ref<VyxHakariItem> food = &run.ItemOf(2);
    run.Tap(HakariRun::At(*food));
    EXPECT_FALSE(food) << "swapped";
    EXPECT_EQ(run.ItemOf(2).GetGameObject().Name(), next + "(Clone)");
    run.app.RunFrames(2);
    EXPECT_EQ(HakariRun::Items().size(), 3u);
}

TEST(HakariItemDataObject, TheOrderHoldsEveryTemplateOnceAndRepeats)
{
    HakariRun run;
    HakariItemDataObject& order = *run.emitters[0]->dataObj;
    const std::size_t count = order.itemArray.size();
    std::vector<engine::GameObject*> first;
    // The emitters have already drawn from this shared order, so the round need not begin at index
    // 0. Any run of count draws still covers it once: with five templates and current at 3, the
    // indices go 3, 4, 0, 1, 2.
    for (std::size_t i = 0; i < count; ++i)
        first.push_back(order.GetRandom().get());
    for (std::size_t i = 0; i < count; ++i)
    {
        EXPECT_EQ(std::count(first.begin(), first.end(), order.itemArray[i].get()), 1);
        EXPECT_EQ(order.GetRandom().get(), first[i]);
    }
}

TEST(HakariItemDataObject, OnePathGivesOneSharedOrderWhileItIsHeld)
{
    // The generator is replaced before the load, because the shuffle happens during loading and
    // would otherwise use unscripted draws.
    engine::Random::Replace(std::make_unique<engine::ScriptedRandom>(std::vector<double>{0.0, 0.99, 0.0}));
    std::string error;
    auto a = engine::LoadAsset<HakariItemDataObject>("Data/Hakari/Items", error);
    ASSERT_NE(a, nullptr) << error;
    // The path with and without its extension leads to the same object while a holds it.
    EXPECT_EQ(engine::LoadAsset<HakariItemDataObject>("Data/Hakari/Items.json", error), a);
    const std::size_t count = a->itemArray.size();
    // The scripted draws swap the first and the last template an odd number of times.
    EXPECT_EQ(a->shuffleIndexList.front(), static_cast<int>(count - 1)) << "shuffled when loaded";
    EXPECT_EQ(a->current, 0);
    // The changed position marks this instance. After a, its only holder, lets go, a load that
    // finds 0 must have built a new one.
    a->current = 3;
    a.reset();
    auto b = engine::LoadAsset<HakariItemDataObject>("Data/Hakari/Items", error);
    EXPECT_EQ(b->current, 0) << "loaded anew once nothing held it";
    EXPECT_EQ(engine::LoadAsset<HakariItemDataObject>("Data/Hakari/Missing", error), nullptr);
    EXPECT_FALSE(error.empty());
    // The generator is global, so the scripted one is removed before later tests draw from it.
    engine::Random::Replace(nullptr);
}
