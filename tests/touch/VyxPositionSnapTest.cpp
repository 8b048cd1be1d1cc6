/*
 * Runs the snap components as springs over simulated frames: position in world and parent space,
 * position towards another object, rotation and scale. The body-driven tests build a box through
 * Snapped, set the snap's fields, activate the box and then step frames. Some read the velocity
 * after a single spring step, others let the spring run long enough to come to rest.
 */
#include "touch/vyx/VyxPositionSnap.h"

#include "TouchSceneFixture.h"

#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "touch/vyx/VyxPositionSnapLocal.h"
#include "touch/vyx/VyxPositionSnapTarget.h"
#include "touch/vyx/VyxRotationSnap.h"
#include "touch/vyx/VyxScaleSnap.h"

#include <cmath>
#include <vector>

namespace
{

using engine::TouchAction;

class SnapFixture : public TouchSceneFixture
{
protected:
    // Adds the snap to a new box and points the fixture's object and body at it, so a second call
    // makes Position and body refer to the newer box. Drag damps the spring; with the default of 0
    // a single step can be compared with plain force arithmetic.
    template <typename Snap>
    Snap& Snapped(glm::vec2 world, float drag = 0.0f)
    {
        engine::GameObject& go = Box(world);
        go.GetComponent<engine::Rigidbody2D>()->SetDrag(drag);
        Snap& snap = go.AddComponent<Snap>();
        object = &go;
        body = go.GetComponent<engine::Rigidbody2D>();
        return snap;
    }

    glm::vec3 Position() const { return object->GetTransform().Position(); }

    engine::GameObject* object = nullptr;
    engine::Rigidbody2D* body = nullptr;
};

} // namespace

// The piece is 0.5 from the origin with mass 1, so a force of 50 means a factor of 100: 0.5 * 1 *
// 100.
TEST_F(SnapFixture, OneStepOfTheSpringIsDistanceTimesMassTimesForce)
{
    VyxPositionSnap& snap = Snapped<VyxPositionSnap>({0.5f, 0.0f});
    object->SetActive(true);
    app->Frame(); // the first-frame pass; the spring's first step comes with the next frame
    app->Frame();
    EXPECT_TRUE(snap.isSnapping);
    // A force of 50 to the left on a unit mass for one step.
    EXPECT_NEAR(body->Velocity().x, -50.0f * STEP, 1e-4f);
}

TEST_F(SnapFixture, AReleasedPieceInsideTheRadiusSettlesExactlyOnItsTarget)
{
    struct Case
    {
        // Distance from the target at x = -1: 1.5 starts the piece at x = 0.5, inside the radius,
        // and 2.5 starts it at x = 1.5, outside.
        float start;
        bool arrives;
    };
    for (const Case c : std::vector<Case>{{1.5f, true}, {2.5f, false}})
    {
        SCOPED_TRACE(c.start);
        VyxPositionSnap& snap = Snapped<VyxPositionSnap>({c.start - 1.0f, 0.3f}, 4.0f);
        snap.defPos = {-1.0f, 0.3f};
        object->SetActive(true);
        Frames(600);
        EXPECT_EQ(snap.hasSnapped, c.arrives);
        if (c.arrives)
        {
            // Compared without tolerance, because arrival puts the piece on the target and stops
            // it instead of leaving a small remainder.
            EXPECT_EQ(Position(), glm::vec3(-1.0f, 0.3f, 0.0f));
            EXPECT_EQ(body->Velocity(), glm::vec2(0.0f));
        }
        else
        {
            EXPECT_FALSE(snap.isSnapping);
            EXPECT_FLOAT_EQ(Position().x, c.start - 1.0f);
        }
        // The fixture outlives the round, so the old piece has to go before the next one is built
        // in the same scene.
        engine::Destroy(*object);
        app->Frame();
    }
}

TEST_F(SnapFixture, ASnappedPieceRestsUntilItIsGrabbedAgain)
{
    VyxPositionSnap& snap = Snapped<VyxPositionSnap>({0.0f, 0.0f}, 4.0f);
    snap.positionOnCreate = true;
    object->SetActive(true);
    Frames(2);
    EXPECT_TRUE(snap.hasSnapped);
    EXPECT_EQ(snap.tgtPos, glm::vec2(0.0f));
    // Moving the piece by hand does not clear hasSnapped, so the spring stays at rest. A touch
    // clears it, and the pull resumes after the release.
    object->GetTransform().SetPosition({0.5f, 0.0f, 0.0f});
    Frames(30);
    EXPECT_FLOAT_EQ(Position().x, 0.5f) << "a rested spring does not pull";

    Touch(TouchAction::Down, {0.5f, 0.0f});
    EXPECT_FALSE(snap.hasSnapped);
    Frames(30);
    EXPECT_FLOAT_EQ(Position().x, 0.5f) << "no pull while held";
    Touch(TouchAction::Up, {0.5f, 0.0f});
    Frames(600);
    EXPECT_TRUE(snap.hasSnapped);
    EXPECT_EQ(Position(), glm::vec3(0.0f));
}

TEST_F(SnapFixture, TheTargetSnapFollowsItsTargetFromOneTouchToTheNext)
{
    engine::GameObject& slot = engine::GameObject::Create("slot");
    slot.GetTransform().SetPosition({-1.0f, 0.0f, 0.0f});
    VyxPositionSnapTarget& snap = Snapped<VyxPositionSnapTarget>({0.0f, 0.0f}, 4.0f);
    object->SetActive(true);
    snap.SetTarget(&slot);
    EXPECT_EQ(snap.tgtPos, glm::vec2(-1.0f, 0.0f));
    // The slot's position is read when the target is set and again on touch down, so this move
    // takes effect with the next touch.
    slot.GetTransform().SetPosition({0.5f, 0.5f, 0.0f});
    Touch(TouchAction::Down, {0.0f, 0.0f});
    EXPECT_EQ(snap.tgtPos, glm::vec2(0.5f, 0.5f));
    Touch(TouchAction::Up, {0.0f, 0.0f});
    Frames(600);
    EXPECT_TRUE(snap.hasSnapped);
    EXPECT_NEAR(Position().x, 0.5f, 1e-6f);
    EXPECT_NEAR(Position().y, 0.5f, 1e-6f);
}

TEST_F(SnapFixture, TheLocalSnapPullsTowardsItsTargetInTheParentsSpace)
{
    engine::GameObject& parent = engine::GameObject::Create("parent");
    parent.GetTransform().SetPosition({1.0f, 0.0f, 0.0f});
    VyxPositionSnapLocal& snap = Snapped<VyxPositionSnapLocal>({1.5f, 0.0f}, 4.0f);
    object->GetTransform().SetParent(&parent.GetTransform());
    object->SetActive(true);
    app->Frame();
    EXPECT_TRUE(snap.isSnapping);
    Frames(600);
    // Local zero is world x = 1 under this parent. A spring working in world space would pull
    // towards another point.
    EXPECT_NEAR(object->GetTransform().LocalPosition().x, 0.0f, 0.01f);
    EXPECT_NEAR(Position().x, 1.0f, 0.01f);
}

TEST_F(SnapFixture, TheRotationSnapTurnsTheShortWayRound)
{
    struct Case
    {
        bool nearDirection;
        float spinSign;
    };
    for (const Case c : std::vector<Case>{{true, 1.0f}, {false, -1.0f}})
    {
        SCOPED_TRACE(c.nearDirection);
        VyxRotationSnap& snap = Snapped<VyxRotationSnap>({0.0f, 0.0f});
        snap.nearDirection = c.nearDirection;
        object->SetActive(true);
        app->Frame();
        // Set after the first-frame pass, so that the next frame is the spring's first step from a
        // known angle at rest. From 350 degrees the short way to 0 is +10 and the long way is
        // -350.
        body->SetRotation(350.0f);
        body->SetAngularVelocity(0.0f);
        app->Frame();
        // torque +10 rate (or -350 rate) over one step on the box's inertia
        const float expected = c.spinSign * (c.nearDirection ? 10.0f : 350.0f) / body->Inertia() * STEP;
        // The body reports degrees per second, while torque over inertia gives radians, hence the
        // conversion.
        EXPECT_NEAR(body->AngularVelocity() * 3.14159265f / 180.0f, expected, std::abs(expected) * 0.01f);
        engine::Destroy(*object);
        app->Frame();
    }
}

TEST_F(SnapFixture, TheScaleSnapSpringsBackAndSettlesAtOne)
{
    engine::GameObject& go = engine::GameObject::Create("button");
    go.GetTransform().SetLocalScale(glm::vec3(1.1f));
    VyxScaleSnap& snap = go.AddComponent<VyxScaleSnap>();
    app->Frame(); // the first-frame pass
    EXPECT_EQ(snap.scaleVel, 0.0f);
    app->Frame();
    // The velocity is added to the scale once per frame without a time factor: 1.1 - 0.024 =
    // 1.076.
    EXPECT_NEAR(snap.scaleVel, -0.024f, 1e-6f);
    EXPECT_NEAR(go.GetTransform().LocalScale().x, 1.076f, 1e-6f);
    EXPECT_FLOAT_EQ(go.GetTransform().LocalScale().z, 1.1f) << "depth is left as it was";
    Frames(200);
    EXPECT_EQ(go.GetTransform().LocalScale(), glm::vec3(1.0f, 1.0f, 1.1f));
    EXPECT_EQ(snap.scaleVel, 0.0f);
    // A new target must wake a spring that has already settled; growth above 1 after one frame
    // shows it.
    snap.SetTgtScale(1.3f);
    app->Frame();
    EXPECT_GT(go.GetTransform().LocalScale().x, 1.0f);
}
