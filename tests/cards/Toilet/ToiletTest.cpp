/*
 * Builds a small scene by hand, feeds it touches and fixed 0.02 s frames, and checks how droppings
 * are made, launched, capped and flushed. A touch on the mascot clones the template in emitObj,
 * and the clone ends up in the card's unkoList, which FlushAll later empties toward the drain.
 * Random draws are scripted just before the touch or flush that uses them, because they are handed
 * out strictly in order. Objects belong to the scene, so a test that outlives one watches it
 * through a Ref, which turns false once the object is destroyed.
 */
#include "cards/Toilet/ToiletMain.h"
#include "cards/Toilet/ToiletMofli.h"
#include "cards/Toilet/ToiletUnko.h"
#include "cards/Toilet/ToiletUnkoMotion.h"
#include "engine/assets/SceneFile.h"
#include "engine/object/Objects.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "tests/support/TouchScreenFixture.h"
#include "touch/vyx/VyxDragable.h"
#include "touch/vyx/VyxElement.h"
#include "touch/vyx/VyxPositionSnap.h"
#include "touch/vyx/VyxScaleSnap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{

// Serves as both the frame time and the physics step, in seconds. The expected launch speed and
// the step-by-step strength check both rest on one frame being one step.
constexpr float STEP = 0.02f;
// Must equal the "mass" in the template below, since the expected launch speed is divided by it.
constexpr float MASS = 0.5f;

// A dropping that floats (no gravity), touchable by a 0.3-unit box, growing from 0.5 to full size; its looks are
// the children "Leaf" and "Plain".
std::shared_ptr<engine::GameObject> DroppingTemplate(const std::string& extraFields = "")
{
    // extraFields is spliced in right after the last ToiletUnko field, so it must begin with a
    // comma. A field may be repeated there: the pull strength test gives vacuumStrengthRange a
    // second time and counts on the later value being the one used.
    std::string error;
    auto original = engine::SceneFile::ParseTemplate(
        R"({"objects": [{"name": "Unko", "transform": {"scale": [0.5, 0.5]}, "components": [
            {"class": "Rigidbody2D", "fields": {"gravityScale": 0, "mass": 0.5, "drag": 2}},
            {"class": "BoxCollider2D", "fields": {"size": [0.3, 0.3]}},
            {"class": "VyxElement"}, {"class": "VyxDragable"}, {"class": "VyxScaleSnap"},
            {"class": "ToiletUnko", "fields": {"leafSprite": {"ref": "Unko/Leaf"}, "unkoSprite": {"ref": "Unko/Plain"},
                "vacuumAngleRange": [20, 60], "vacuumStrengthRange": [10, 20])" +
            extraFields + R"(}}],
            "children": [{"name": "Leaf", "active": false}, {"name": "Plain"}]}]})",
        "unko.json", error);
    // EXPECT rather than ASSERT, because a gtest ASSERT can only be used in a function that
    // returns void.
    EXPECT_TRUE(original) << error;
    return original;
}

// The card on the 400 x 300 test screen: the drain at (1, -1) and the mascot seated at (-1, 0.5); its droppings
// appear 0.6 below it.
class ToiletTest : public TouchScreenFixture
{
protected:
    static constexpr glm::vec2 SEAT{-1.0f, 0.5f};
    static constexpr glm::vec2 DRAIN{1.0f, -1.0f};

    void SetUp() override
    {
        engine::ApplicationSettings settings;
        settings.frameTime = STEP; // one physics step a frame, so steps can be counted
        OpenTouchScene("Toilet", settings, STEP);
        engine::GameObject& drain = engine::GameObject::Create("Drain");
        drain.GetTransform().SetPosition({DRAIN.x, DRAIN.y, 0.0f});
        main = &engine::GameObject::Create("Card").AddComponent<ToiletMain>();
        main->flushTgt = &drain.GetTransform();

        engine::GameObject& mascot = engine::GameObject::Create("Mofli");
        mascot.GetTransform().SetPosition({SEAT.x, SEAT.y, 0.0f});
        auto& body = mascot.AddComponent<engine::Rigidbody2D>();
        body.SetGravityScale(0.0f);
        body.SetFreezeRotation(true);
        mascot.AddComponent<engine::BoxCollider2D>().SetSize({0.6f, 0.6f});
        mascot.AddComponent<VyxElement>();
        auto& snap = mascot.AddComponent<VyxPositionSnap>();
        snap.defPos = SEAT;
        snap.tgtPos = SEAT;      // its creation has passed: the target is set as the scene loader's would be
        snap.snapAreaRad = 0.2f; // a mascot set down farther away stays there
        mofli = &mascot.AddComponent<ToiletMofli>();
        engine::GameObject& emitPos = engine::GameObject::Create("EmitPos", &mascot.GetTransform());
        // The offset keeps a new dropping clear of the mascot's box: half the mascot's height is
        // 0.3 and half a full-size dropping is 0.15, together 0.45, which is less than 0.6. It
        // also leaves the mascot free for the next tap.
        emitPos.GetTransform().SetLocalPosition({0.0f, -0.6f, 0.0f});
        mofli->emitPos = &emitPos.GetTransform();
        mofli->emitObj = DroppingTemplate();
        // Both random fields are full widths centred on the base value. Direction runs from 70 to
        // 110 degrees (90 plus or minus 20) and power from 150 to 250 (200 plus or minus 50).
        mofli->emitDir = 90.0f;
        mofli->emitDirRandom = 40.0f;
        mofli->emitPower = 200.0f;
        mofli->emitPowerRandom = 100.0f;
        app->Frame();
    }

    // Replaces the engine's random source with a fixed list of unit draws, 0 for the low end of a
    // range and 1 for the high end. Call it right before the action under test, or an earlier draw
    // will use up the values.
    static void Script(std::vector<double> draws)
    {
        engine::Random::Replace(std::make_unique<engine::ScriptedRandom>(std::move(draws)));
    }

    glm::vec2 MascotAt() const { return glm::vec2(mofli->GetTransform().Position()); }

    // A tap on the mascot; the dropping it made, which has had its first frame.
    ToiletUnko& Drop()
    {
        // The count before the tap proves that this tap made exactly one dropping, and did not
        // land on something else.
        const std::size_t before = engine::FindObjectsOfType<ToiletUnko>().size();
        Touch(engine::TouchAction::Down, MascotAt());
        Touch(engine::TouchAction::Up, MascotAt());
        const auto all = engine::FindObjectsOfType<ToiletUnko>();
        EXPECT_EQ(all.size(), before + 1);
        // Taking the last element relies on the search listing droppings in creation order.
        return *all.back();
    }

    // Plain pointers into the scene, set by SetUp. After a test destroys the card's object, main
    // must no longer be used.
    ToiletMain* main = nullptr;
    ToiletMofli* mofli = nullptr;
};

// Unit vector for an angle in degrees, counted counterclockwise from the right: 90 gives (0, 1),
// and 110 leans to the left of straight up.
glm::vec2 Direction(float degrees)
{
    const float r = degrees * 0.017453292f;
    return {std::cos(r), std::sin(r)};
}

} // namespace

TEST_F(ToiletTest, ASeatedMascotDropsADroppingThatGetsNoPush)
{
    // The highest draws would send a shot dropping off at 110 degrees with power 250, so a push
    // given by mistake could not go unnoticed.
    Script({1.0, 1.0});
    Touch(engine::TouchAction::Down, SEAT);
    const auto droppings = engine::FindObjectsOfType<ToiletUnko>();
    ASSERT_EQ(droppings.size(), 1u);
    ToiletUnko& unko = *droppings.front();
    EXPECT_EQ(unko.GetGameObject().Name(), "Unko(Clone)");
    EXPECT_NEAR(unko.GetTransform().Position().x, SEAT.x, 1e-5f);
    EXPECT_NEAR(unko.GetTransform().Position().y, SEAT.y - 0.6f, 1e-5f);
    // A force only shows in the velocity after a physics step, so the check for no push has to
    // wait one frame.
    app->Frame();
    EXPECT_EQ(glm::length(unko.GetComponent<engine::Rigidbody2D>()->Velocity()), 0.0f);
    // The leaf look is the one seen, and the card keeps it.
    EXPECT_TRUE(unko.leafSprite->ActiveSelf());
    EXPECT_FALSE(unko.unkoSprite->ActiveSelf());
    EXPECT_EQ(unko.main.Get(), main);
    ASSERT_EQ(main->unkoList.size(), 1u);
    EXPECT_EQ(main->unkoList.front().Get(), &unko);
}

// Unit draws and the launch they lead to: degrees = 90 + (dirDraw - 0.5) x 40 and power = 200 +
// (powerDraw - 0.5) x 100. A direction draw of 1.0 gives 110, and a power draw of 0.0 gives 150.
struct ShotCase
{
    const char* name;
    double dirDraw;   // unit draw of the direction offset
    double powerDraw; // unit draw of the power offset
    float degrees;
    float power;
};

class ToiletShotTest : public ToiletTest, public ::testing::WithParamInterface<ShotCase>
{
};

TEST_P(ToiletShotTest, AMascotOffItsSeatShootsTheDroppingAlongTheDrawnDirection)
{
    const ShotCase& c = GetParam();
    // At 0.6 from the seat the mascot is also outside its snap radius of 0.2, so it is not drawn
    // back before the touch.
    const glm::vec2 away = SEAT + glm::vec2(0.6f, 0.0f); // just past the seat's 0.5
    mofli->GetTransform().SetPosition({away.x, away.y, 0.0f});
    app->Frame();
    // The direction is drawn first and the power second; swapping them would mix up the edge
    // cases.
    Script({c.dirDraw, c.powerDraw});
    Touch(engine::TouchAction::Down, away);
    ToiletUnko& unko = *engine::FindObjectsOfType<ToiletUnko>().front();
    // Exactly one step may pass here. Further steps would let the drag take off more than the
    // formula below allows for.
    app->Frame();
    // One step of the force: speed = force x step / mass, less the body's drag of 2 over the step.
    const glm::vec2 expected = Direction(c.degrees) * (c.power * STEP / MASS / (1.0f + 2.0f * STEP));
    // In the middle case the speed is 200 x 0.02 / 0.5 = 8, divided by 1.04 for drag, so about
    // 7.69 straight up.
    const glm::vec2 seen = unko.GetComponent<engine::Rigidbody2D>()->Velocity();
    EXPECT_NEAR(seen.x, expected.x, 0.05f);
    EXPECT_NEAR(seen.y, expected.y, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Spreads, ToiletShotTest,
                         ::testing::Values(ShotCase{"Middle", 0.5, 0.5, 90.0f, 200.0f},
                                           ShotCase{"LeftEdgeWeakest", 1.0, 0.0, 110.0f, 150.0f},
                                           ShotCase{"RightEdgeStrongest", 0.0, 1.0, 70.0f, 250.0f}),
                         [](const ::testing::TestParamInfo<ShotCase>& c) { return std::string(c.param.name); });

TEST_F(ToiletTest, TheTwentyFirstDroppingDestroysTheOldestAtOnce)
{
    // Held as Refs because one of the droppings is destroyed during the test, and a plain pointer
    // to it could not be asked whether it still exists.
    std::vector<engine::Ref<ToiletUnko>> made;
    for (int i = 0; i < 20; ++i)
    {
        made.emplace_back(&Drop());
        // Out of the way of the next tap on the mascot.
        made.back()->GetTransform().SetPosition({3.0f + static_cast<float>(i), 3.0f, 0.0f});
    }
    ASSERT_EQ(main->unkoList.size(), 20u);
    // Capturing starts after the first twenty, so the message found below must come from the
    // twenty-first.
    engine::CaptureLog log;
    Touch(engine::TouchAction::Down, SEAT);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "destroyUnko:Unko(Clone)"));
    // The list drops the oldest entry as the new one goes in, so its length stays at 20 rather
    // than reaching 21.
    ASSERT_EQ(main->unkoList.size(), 20u);
    EXPECT_EQ(main->unkoList.front().Get(), made[1].Get()) << "the second oldest is now the first";
    app->Frame();
    EXPECT_FALSE(made[0]) << "the oldest is gone by the end of the frame it was dropped in";
    for (int i = 1; i < 20; ++i)
        EXPECT_TRUE(made[static_cast<std::size_t>(i)]) << i;
}

TEST_F(ToiletTest, FlushingGoesNewestFirstEmptiesTheListAndASecondFlushChangesNothing)
{
    engine::CaptureLog log;
    main->FlushAll(); // no droppings: nothing happens
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);

    // The three droppings appear at the same spot below the mascot, out of the way of the taps
    // that make the next ones.
    ToiletUnko& oldest = Drop();
    ToiletUnko& middle = Drop();
    ToiletUnko& newest = Drop();
    // Each flush draws its angle, then its strength: the newest gets the lowest draws.
    Script({0.0, 0.0, 0.5, 0.5, 1.0, 1.0});
    main->FlushAll();
    EXPECT_TRUE(main->unkoList.empty());
    // Draws map linearly onto the template's ranges: 0, 0.5 and 1 give angles of 20, 40 and 60
    // from [20, 60], and strengths from 10 to 20. The newest holding the lowest values is what
    // proves the order.
    EXPECT_FLOAT_EQ(newest.vacuumAngle, 20.0f);
    EXPECT_FLOAT_EQ(newest.vacuumStrength, 10.0f);
    EXPECT_FLOAT_EQ(middle.vacuumAngle, 40.0f);
    EXPECT_FLOAT_EQ(oldest.vacuumAngle, 60.0f);
    EXPECT_FLOAT_EQ(oldest.vacuumStrength, 20.0f);
    for (const ToiletUnko* unko : {&oldest, &middle, &newest})
    {
        EXPECT_TRUE(unko->isFlushing);
        EXPECT_EQ(unko->flushPos, DRAIN);
        EXPECT_FALSE(unko->IsEnabled());
        // With the scale snap off, its growth toward full size cannot work against the shrinking
        // of the flush.
        EXPECT_FALSE(unko->GetComponent<VyxScaleSnap>()->Enabled());
    }

    app->Frame();
    // The angle is read again because it shrinks while the dropping is pulled. The drawn strength
    // does not change, so it can still be compared with 10.
    const float angle = newest.vacuumAngle;
    // If a second flush drew again, these values would give an angle of 30 and a strength of 12.5.
    Script({0.25, 0.25});
    main->FlushAll();
    newest.Flush(DRAIN); // not even a direct second call
    EXPECT_FLOAT_EQ(newest.vacuumAngle, angle);
    EXPECT_FLOAT_EQ(newest.vacuumStrength, 10.0f);
}

TEST_F(ToiletTest, AFlushedDroppingCannotBeTouchedOrDragged)
{
    ToiletUnko& unko = Drop();
    const glm::vec2 at = glm::vec2(unko.GetTransform().Position());
    Touch(engine::TouchAction::Down, at);
    // Without a real grab first, the check that flushing lets go would pass for the wrong reason.
    ASSERT_TRUE(unko.IsGrabbed());
    main->FlushAll();
    EXPECT_FALSE(unko.IsGrabbed()) << "a dropping held while it is flushed is let go";
    Touch(engine::TouchAction::Up, at);
    // The position is read afresh because the flushed dropping has begun to move; touching the old
    // spot could miss it and prove nothing.
    const glm::vec2 now = glm::vec2(unko.GetTransform().Position());
    Touch(engine::TouchAction::Down, now);
    EXPECT_FALSE(unko.IsGrabbed());
    EXPECT_FALSE(mofli->IsGrabbed());
}

TEST_F(ToiletTest, AFlushedDroppingSpiralsIntoTheDrainShrinkingPerFrameThenIsPinnedAndGone)
{
    ToiletUnko& unko = Drop();
    engine::Transform& transform = unko.GetTransform();
    Frames(60); // the scale snap has grown it to full size
    ASSERT_NEAR(transform.LocalScale().x, 1.0f, 1e-3f);
    // unko and transform refer into the object, so they may only be used while this Ref is true.
    engine::Ref<ToiletUnko> watched(&unko);
    main->FlushAll();
    Frames(10);
    // Ten frames take off 0.05, leaving 0.95.
    EXPECT_NEAR(transform.LocalScale().x, 1.0f - 10 * 0.005f, 1e-4f) << "0.005 a frame";
    // A longer frame still takes off only 0.005.
    app->Frame(0.1f);
    // The long frame spans five physics steps, yet the size goes from 0.95 to 0.945 and not to
    // 0.925: shrinking counts frames, not time or steps.
    EXPECT_NEAR(transform.LocalScale().x, 1.0f - 11 * 0.005f, 1e-4f);

    // The pull turns aside by a shrinking angle, so the dropping circles round the drain on its way in.
    float turned = 0.0f;
    glm::vec2 last = glm::vec2(transform.Position()) - DRAIN;
    int frames = 0;
    // The limit of 1500 frames, 30 s of play, ends the test with a failure if the drain is never
    // reached.
    while (!unko.isGoal && frames++ < 1500)
    {
        app->Frame();
        const glm::vec2 now = glm::vec2(transform.Position()) - DRAIN;
        // The cross and dot products give the signed angle between two successive directions from
        // the drain. Adding these small turns gives the net rotation, which may pass half a circle
        // without jumping the way a single angle would.
        turned += std::atan2(last.x * now.y - last.y * now.x, glm::dot(last, now));
        last = now;
        // On arrival the scale snap takes over and shrinks it to nothing, so the lower limit no
        // longer holds.
        if (!unko.isGoal)
        {
            EXPECT_GT(transform.LocalScale().x, 0.1f - 1e-4f) << "never below 0.1 while on its way";
        }
    }
    ASSERT_TRUE(unko.isGoal) << "reached the drain";
    EXPECT_GT(std::abs(turned), 3.14159f) << "went at least half round the drain";
    EXPECT_TRUE(unko.GetComponent<VyxScaleSnap>()->Enabled());
    EXPECT_EQ(unko.GetComponent<VyxScaleSnap>()->tgtScale, 0.0f);
    for (int i = 0; i < 200 && watched; ++i)
    {
        app->Frame();
        // The frame just run may have destroyed the dropping, so the Ref is asked again before its
        // transform is read.
        if (watched)
        {
            EXPECT_NEAR(transform.Position().x, DRAIN.x, 1e-3f);
            EXPECT_NEAR(transform.Position().y, DRAIN.y, 1e-3f);
        }
    }
    EXPECT_FALSE(watched) << "destroyed once it has shrunk to nothing";
}

TEST_F(ToiletTest, ThePullStrengthRisesByOneEachStepUntilItReachesTheDrawnStrength)
{
    // The template has to be replaced before the drop, since the clone gets its fields from it.
    // Equal ends of the range make the drawn strength 3 whatever the draw is.
    mofli->emitObj = DroppingTemplate(R"(, "vacuumStrengthRange": [3, 3])");
    ToiletUnko& unko = Drop();
    main->FlushAll();
    std::vector<float> seen;
    for (int i = 0; i < 6; ++i)
    {
        app->Frame();
        // One reading a frame is one reading a step here: 1, 2, 3, then it stays at 3 instead of
        // overshooting.
        seen.push_back(unko.curStrength);
    }
    EXPECT_EQ(seen, (std::vector<float>{1, 2, 3, 3, 3, 3}));
}

TEST_F(ToiletTest, BadSceneDataIsLoggedAndTheCardStaysUsable)
{
    engine::CaptureLog log;
    mofli->emitObj = nullptr;
    Touch(engine::TouchAction::Down, SEAT);
    Touch(engine::TouchAction::Up, SEAT);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Mofli: ToiletMofli has no emitObj"));
    EXPECT_TRUE(engine::FindObjectsOfType<ToiletUnko>().empty());

    // The same mascot is given a good template again, which shows that the failed touch left it
    // able to drop.
    mofli->emitObj = DroppingTemplate();
    ToiletUnko& unko = Drop();
    main->flushTgt = nullptr;
    log.Clear();
    main->FlushAll();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Card: ToiletMain has no flushTgt"));
    // The card object was left at the origin, so falling back to its own position gives (0, 0).
    EXPECT_EQ(unko.flushPos, glm::vec2(0.0f)) << "toward the card itself";
    EXPECT_TRUE(unko.isFlushing);
}

TEST_F(ToiletTest, ADroppingWithoutTheCardWarnsAndStaysAlone)
{
    engine::Destroy(main->GetGameObject());
    // The frame lets the destruction finish, so that the dropping's search can no longer find the
    // card.
    app->Frame();
    engine::CaptureLog log;
    ToiletUnko& unko = Drop();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "found no ToiletMain"));
    EXPECT_FALSE(unko.main);
    Frames(5);
    EXPECT_FALSE(unko.isFlushing);
}
