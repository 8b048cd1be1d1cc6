/*
 * Exercises the drag components with a real physics body: a finger grabs a box, moves, and the
 * tests read the body's velocity, position or rotation after a number of frames. Dragged builds
 * the box with the wanted drag type and remembers its object and body for the checks. Each test
 * sets the drag's fields first, then activates the object and runs a frame, and only then touches
 * it. Where a position is expected after a drag, dozens of frames are run first because the force
 * needs time to bring the box to rest.
 */
#include "touch/vyx/VyxDragable.h"

#include "TouchSceneFixture.h"

#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "touch/vyx/VyxDragableLimited.h"
#include "touch/vyx/VyxDragableLimitedLocal.h"
#include "touch/vyx/VyxDragableOther.h"
#include "touch/vyx/VyxDragableRotate.h"
#include "touch/vyx/VyxDragableThreshold.h"

#include <vector>

namespace
{

using engine::TouchAction;

class DragFixture : public TouchSceneFixture
{
protected:
    // Replaces object and body on each call, so Position() refers to the box made last. Both
    // pointers are borrowed from the scene and are stale once that object is destroyed.
    template <typename Drag>
    Drag& Dragged(glm::vec2 world, float mass = 1.0f)
    {
        engine::GameObject& go = Box(world, mass);
        Drag& drag = go.AddComponent<Drag>();
        object = &go;
        body = go.GetComponent<engine::Rigidbody2D>();
        return drag;
    }

    glm::vec3 Position() const { return object->GetTransform().Position(); }

    engine::GameObject* object = nullptr;
    engine::Rigidbody2D* body = nullptr;
};

} // namespace

// Measures a single physics step, where the velocity can be worked out by hand. Mass 1 and mass 3
// share the same rate and distance and must both reach 500 * STEP; the third case gives -0.3 * 40
// = -12 * STEP.
TEST_F(DragFixture, OneStepOfForceIsDistanceTimesMassTimesRate)
{
    struct Case
    {
        float mass;
        float rate;
        float finger; // units right of the grab point
    };
    const std::vector<Case> cases = {{1.0f, 1000.0f, 0.5f}, {3.0f, 1000.0f, 0.5f}, {0.5f, 40.0f, -0.3f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "mass " << c.mass << " rate " << c.rate);
        VyxDragable& drag = Dragged<VyxDragable>({0.0f, 0.0f}, c.mass);
        drag.SetRate(c.rate);
        object->SetActive(true);
        app->Frame();
        // Grabbing off centre makes diffFromPivot non-zero, so a drag that ignored the offset
        // would already pull in the next frame.
        Touch(TouchAction::Down, {0.1f, 0.1f});
        EXPECT_NEAR(drag.diffFromPivot.x, 0.1f, 1e-4f);
        EXPECT_NEAR(drag.diffFromPivot.y, 0.1f, 1e-4f);
        app->Frame();
        EXPECT_NEAR(body->Velocity().x, 0.0f, 1e-4f) << "a held finger at the grab point pulls nowhere";
        Touch(TouchAction::Move, {0.1f + c.finger, 0.1f});
        app->Frame(); // the first step that sees the move
        // The velocity was zeroed, so one step of the force F = d m rate leaves v = d rate h whatever the mass.
        EXPECT_NEAR(body->Velocity().x, c.finger * c.rate * STEP, 1e-3f);
        EXPECT_NEAR(body->Velocity().y, 0.0f, 1e-3f);
        Touch(TouchAction::Up, {0.1f + c.finger, 0.1f});
        EXPECT_EQ(drag.eventData, nullptr);
        // The next case builds its box at the same place, so this one has to be gone before that
        // box is pressed.
        engine::Destroy(*object);
        app->Frame();
    }
}

// The force is a product with the rate as a factor, so a rate of 0 gives no force however far the
// finger goes. The position is compared with exactly 0, without the tolerance of the other tests.
TEST_F(DragFixture, RateZeroLeavesTheObjectImmovable)
{
    VyxDragable& drag = Dragged<VyxDragable>({0.0f, 0.0f});
    drag.rate = 0.0f;
    object->SetActive(true);
    app->Frame();
    Touch(TouchAction::Down, {0.0f, 0.0f});
    Touch(TouchAction::Move, {1.0f, 0.5f});
    Frames(30);
    EXPECT_FLOAT_EQ(Position().x, 0.0f);
    EXPECT_FLOAT_EQ(Position().y, 0.0f);
}

// The finger is forgotten when the drag is switched off, and a press made while it is off is not
// picked up when it comes back on.
TEST_F(DragFixture, ADragSwitchedOffDuringATouchForgetsThatFinger)
{
    VyxDragable& drag = Dragged<VyxDragable>({0.0f, 0.0f});
    object->SetActive(true);
    app->Frame();
    Touch(TouchAction::Down, {0.0f, 0.0f});
    Touch(TouchAction::Move, {0.5f, 0.0f});
    drag.SetEnabled(false);
    Touch(TouchAction::Up, {0.5f, 0.0f});
    // The box may have moved towards the finger before the switch, so the second press aims at
    // where it is now, not at the origin.
    const glm::vec3 left = Position();
    Touch(TouchAction::Down, {left.x, left.y}); // pressed while the drag is off
    drag.SetEnabled(true);
    EXPECT_EQ(drag.eventData, nullptr);
    Frames(10);
    EXPECT_FLOAT_EQ(Position().x, left.x) << "no pull from the earlier finger's record";
    Touch(TouchAction::Up, {left.x, left.y});
}

// The grab point is 0.2 right of the centre and that offset is kept, so a finger at (1.2, 0.5)
// brings the centre to (1.0, 0.5).
TEST_F(DragFixture, ADragFollowsTheFingerAndStopsAtRelease)
{
    Dragged<VyxDragable>({0.0f, 0.0f});
    object->SetActive(true);
    app->Frame();
    Touch(TouchAction::Down, {0.2f, 0.0f});
    Touch(TouchAction::Move, {1.2f, 0.5f});
    Frames(60);
    EXPECT_NEAR(Position().x, 1.0f, 0.01f);
    EXPECT_NEAR(Position().y, 0.5f, 0.01f);
    Touch(TouchAction::Up, {1.2f, 0.5f});
    const glm::vec3 released = Position();
    Frames(10);
    EXPECT_NEAR(Position().x, released.x, 0.01f) << "no force after the release";
}

TEST_F(DragFixture, TheLimitedDragClampsToItsRectangleAndFlagsTheAxis)
{
    VyxDragableLimited& drag = Dragged<VyxDragableLimited>({0.5f, 0.0f});
    // The area holds half sizes around defPos, here (0.5, 0): x may run from 0 to 1 and y from
    // -0.25 to 0.25.
    drag.SetLimitArea({0.5f, 0.25f});
    object->SetActive(true);
    app->Frame();
    EXPECT_FLOAT_EQ(drag.defPos.x, 0.5f) << "taken from the object at creation";
    Touch(TouchAction::Down, {0.5f, 0.0f});
    // x = 1.9 is cut to 1.0 and flagged, while y = 0.1 is inside and followed as it is.
    Touch(TouchAction::Move, {1.9f, 0.1f});
    Frames(60);
    EXPECT_NEAR(Position().x, 1.0f, 0.01f);
    EXPECT_NEAR(Position().y, 0.1f, 0.01f);
    EXPECT_TRUE(drag.isLimitX);
    EXPECT_FALSE(drag.isLimitY);
    // Now x = 0.2 is inside and y = -1.0 is cut to -0.25. The flags follow the wanted position, so
    // they change after one step, long before the box has arrived.
    Touch(TouchAction::Move, {0.2f, -1.0f});
    app->Frame();
    EXPECT_FALSE(drag.isLimitX) << "back inside on x at the next step";
    EXPECT_TRUE(drag.isLimitY);
    Frames(60);
    EXPECT_NEAR(Position().x, 0.2f, 0.01f);
    EXPECT_NEAR(Position().y, -0.25f, 0.01f);
    // Releasing clears both flags, although the finger is still outside the rectangle on y.
    Touch(TouchAction::Up, {0.2f, -1.0f});
    EXPECT_FALSE(drag.isLimitX);
    EXPECT_FALSE(drag.isLimitY);
}

// The rectangle is measured in the parent's space, so local x is limited to ±0.3 and local y to
// ±0.2 wherever the parent stands.
TEST_F(DragFixture, AReleasedLocalLimitedObjectIsPutBackOnItsParentsRectangle)
{
    engine::GameObject& parent = engine::GameObject::Create("parent");
    parent.GetTransform().SetPosition({1.0f, 0.5f, 0.0f});
    VyxDragableLimitedLocal& drag = Dragged<VyxDragableLimitedLocal>({1.0f, 0.5f});
    object->GetTransform().SetParent(&parent.GetTransform());
    drag.SetLimitArea({0.3f, 0.2f});
    object->SetActive(true);
    app->Frame();
    EXPECT_EQ(drag.parent.Get(), &parent.GetTransform());
    object->GetTransform().SetLocalPosition({0.9f, -0.5f, 0.0f}); // pushed out while nobody holds it
    app->Frame();
    // An exact match after one frame: an object nobody holds is placed on the edge, not pulled
    // there by force.
    EXPECT_FLOAT_EQ(object->GetTransform().LocalPosition().x, 0.3f);
    EXPECT_FLOAT_EQ(object->GetTransform().LocalPosition().y, -0.2f);

    // The parent is at (1, 0.5) and the box at local (0.3, -0.2), so this presses the box's centre
    // in world space.
    Touch(TouchAction::Down, {1.3f, 0.3f});
    // In local terms the finger asks for x = 0 - 1 = -1, which is cut to -0.3, and y = 0.3 - 0.5 =
    // -0.2, which lies on the edge and does not count as limited.
    Touch(TouchAction::Move, {0.0f, 0.3f});
    Frames(60);
    EXPECT_NEAR(object->GetTransform().LocalPosition().x, -0.3f, 0.01f);
    EXPECT_TRUE(drag.isLimitX);
    EXPECT_FALSE(drag.isLimitY);
}

// With a threshold of 0.5, a finger 0.4 away moves nothing and one 0.6 away starts the drag. Once
// started, the distance is no longer tested until the release resets the state.
TEST_F(DragFixture, TheThresholdDragStartsPastItsDistanceAndStaysStartedUntilRelease)
{
    VyxDragableThreshold& drag = Dragged<VyxDragableThreshold>({0.0f, 0.0f});
    drag.thresholdDistance = 0.5f;
    object->SetActive(true);
    app->Frame();
    Touch(TouchAction::Down, {0.0f, 0.0f});
    Touch(TouchAction::Move, {0.4f, 0.0f});
    Frames(20);
    EXPECT_FALSE(drag.thresholdOver);
    EXPECT_FLOAT_EQ(Position().x, 0.0f);
    Touch(TouchAction::Move, {0.6f, 0.0f});
    app->Frame();
    EXPECT_TRUE(drag.thresholdOver);
    Touch(TouchAction::Move, {0.1f, 0.0f});
    Frames(60);
    EXPECT_TRUE(drag.thresholdOver) << "latched even with the finger back near the grab point";
    EXPECT_NEAR(Position().x, 0.1f, 0.01f);
    Touch(TouchAction::Up, {0.1f, 0.0f});
    EXPECT_FALSE(drag.thresholdOver);
}

// The touched box and the moved box are different objects, so the checks read both: the target
// travels while the touched one keeps its place.
TEST_F(DragFixture, TheOtherDragMovesItsTargetAndReturnsItOnRelease)
{
    engine::GameObject& moved = Box({-1.0f, -1.0f});
    VyxElement* movedTouch = moved.GetComponent<VyxElement>();
    moved.SetActive(true);
    VyxDragableOther& drag = Dragged<VyxDragableOther>({1.0f, 0.5f});
    drag.dragTarget = movedTouch;
    drag.releaseToRuturnPos = true;
    drag.rate = 5.0f;
    object->SetActive(true);
    app->Frame();
    EXPECT_FLOAT_EQ(drag.rate, 1000.0f) << "the rate is fixed whatever the scene set";
    Touch(TouchAction::Down, {1.0f, 0.5f});
    Touch(TouchAction::Move, {0.0f, 0.5f});
    Frames(60);
    // The target goes to the finger's point. Merely adding the finger's travel of -1 to its start
    // would have left it at x = -2.
    EXPECT_NEAR(moved.GetTransform().Position().x, 0.0f, 0.01f);
    EXPECT_NEAR(moved.GetTransform().Position().y, 0.5f, 0.01f);
    EXPECT_NEAR(Position().x, 1.0f, 0.01f) << "the touched object stays";
    Touch(TouchAction::Up, {0.0f, 0.5f});
    // One frame is enough and the match is exact, so the return is a placement and not a pull.
    EXPECT_FLOAT_EQ(moved.GetTransform().Position().x, -1.0f);
    EXPECT_FLOAT_EQ(moved.GetTransform().Position().y, -1.0f);
}

TEST_F(DragFixture, TheRotatingDragIsHeldAtItsLimitAndTurnsBack)
{
    VyxDragableRotate& drag = Dragged<VyxDragableRotate>({0.0f, 0.0f});
    drag.useAreaLimit = true;
    object->SetActive(true);
    app->Frame();
    // Starts the body at the limit, so any further counter-clockwise turn has to be refused.
    body->SetRotation(30.0f);
    app->Frame();
    Touch(TouchAction::Down, {0.25f, 0.0f});
    Touch(TouchAction::Move, {0.0f, 0.3f}); // a quarter turn counter-clockwise
    Frames(30);
    EXPECT_NEAR(body->Rotation(), 30.0f, 0.5f);
    Touch(TouchAction::Move, {0.2f, -0.35f}); // back to about -60 degrees of finger angle
    Frames(60);
    // Below 20 proves a real turn back from 30, and the lower bound leaves half a degree of slack
    // around the limit of -30.
    EXPECT_LT(body->Rotation(), 20.0f);
    EXPECT_GE(body->Rotation(), -30.5f);
}
