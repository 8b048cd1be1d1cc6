/*
 * Checks which contact callbacks reach which object, and in which step. Each test attaches a
 * ContactRecorder to one or both partners, moves or drops a body, and counts the enter, stay and
 * exit entries after an exact number of steps. The same pattern covers solid contacts, triggers,
 * and partners that are switched off or destroyed while touching.
 */
#include "Physics2DFixture.h"

#include "engine/object/Objects.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Time.h"

#include <vector>

using namespace engine;

namespace
{
// Adds nothing to the shared fixture; it gives these tests a suite name of their own.
class CollisionHandler2DTest : public Physics2DFixture
{
};
} // namespace

TEST_F(CollisionHandler2DTest, BallOnFloorReportsEnterStayAndExit)
{
    BoxCollider2D& floor = Floor();
    auto& floorLog = floor.GetGameObject().AddComponent<ContactRecorder>();
    Rigidbody2D& ball = Ball("ball", {0.0f, 1.5f});
    auto& ballLog = ball.GetGameObject().AddComponent<ContactRecorder>();

    // Stops at the step that brings the first contact, so the stay counts below start from a known
    // point. The limit of 100 keeps a missing contact from looping forever.
    for (int i = 0; i < 100 && ballLog.Count("collisionEnter") == 0; ++i)
        Steps(1);
    ASSERT_EQ(ballLog.Count("collisionEnter"), 1);
    ASSERT_EQ(floorLog.Count("collisionEnter"), 1);
    const ContactRecorder::Entry& enter = *ballLog.First("collisionEnter");
    EXPECT_EQ(enter.other, "floor");
    EXPECT_EQ(floorLog.First("collisionEnter")->other, "ball");
    EXPECT_EQ(enter.step, floorLog.First("collisionEnter")->step); // both in the same step
    ASSERT_FALSE(enter.contacts.empty());
    EXPECT_NEAR(enter.contacts[0].point.x, 0.0f, 0.02f);
    EXPECT_NEAR(enter.contacts[0].point.y, 0.0f, 0.02f);
    EXPECT_NEAR(enter.contacts[0].normal.y, 1.0f, 1e-4f); // from the floor toward the ball
    EXPECT_NEAR(floorLog.First("collisionEnter")->contacts[0].normal.y, -1.0f, 1e-4f);
    // Fallen about 1 m: the impact speed, not what is left after the solver stopped it.
    EXPECT_LT(enter.relativeVelocity.y, -3.5f);
    // Each side sees the other's motion from its own view, so the two velocities are opposite, as
    // are the normals above.
    EXPECT_NEAR(floorLog.First("collisionEnter")->relativeVelocity.y, -enter.relativeVelocity.y, 1e-5f);

    // The enter step sends no stay, so five further steps give exactly five.
    Steps(5);
    EXPECT_EQ(ballLog.Count("collisionStay"), 5);
    EXPECT_EQ(floorLog.Count("collisionStay"), 5);
    EXPECT_EQ(ballLog.Count("collisionExit"), 0);

    // Moving the transform lifts the ball off. The next step sends one exit to each side, and the
    // stay count remains at five afterwards.
    ball.GetTransform().SetPosition({0.0f, 5.0f, 0.0f});
    Steps(1);
    EXPECT_EQ(ballLog.Count("collisionExit"), 1);
    EXPECT_EQ(floorLog.Count("collisionExit"), 1);
    Steps(3);
    EXPECT_EQ(ballLog.Count("collisionStay"), 5);
}

TEST_F(CollisionHandler2DTest, OverlappingTriggersReportEnterStayAndExit)
{
    // A trigger on a body-less object and one on a kinematic body moved by its transform: Box2D alone would
    // report nothing for this pair.
    GameObject& area = Object("area", {0.0f, 0.0f});
    area.AddComponent<BoxCollider2D>().SetIsTrigger(true);
    auto& areaLog = area.AddComponent<ContactRecorder>();
    Rigidbody2D& mover = Ball("mover", {5.0f, 0.0f});
    mover.GetGameObject().GetComponent<CircleCollider2D>()->SetIsTrigger(true);
    mover.SetBodyType(RigidbodyType2D::Kinematic);
    auto& moverLog = mover.GetGameObject().AddComponent<ContactRecorder>();

    // The two are 5 apart here, so these steps must record nothing. Later the mover's center is
    // 0.5 from the area's, and they overlap.
    Steps(2);
    EXPECT_TRUE(areaLog.entries.empty());
    mover.GetTransform().SetPosition({0.5f, 0.0f, 0.0f});
    Steps(1);
    EXPECT_EQ(areaLog.Count("triggerEnter"), 1);
    ASSERT_EQ(moverLog.Count("triggerEnter"), 1);
    EXPECT_EQ(moverLog.First("triggerEnter")->other, "area");
    Steps(3);
    EXPECT_EQ(areaLog.Count("triggerStay"), 3);
    mover.GetTransform().SetPosition({5.0f, 0.0f, 0.0f});
    Steps(1);
    EXPECT_EQ(areaLog.Count("triggerExit"), 1);
    EXPECT_EQ(moverLog.Count("triggerExit"), 1);
}

// Triggers do not hold each other up, so the item enters from above, passes through and leaves
// below: one enter, one exit, and stays in between.
TEST_F(CollisionHandler2DTest, DynamicTriggerAgainstTriggerReports)
{
    GameObject& area = Object("area", {0.0f, 0.0f});
    area.AddComponent<CircleCollider2D>().SetIsTrigger(true);
    auto& areaLog = area.AddComponent<ContactRecorder>();
    Rigidbody2D& item = Ball("item", {0.0f, 3.0f}, 0.25f);
    item.GetGameObject().GetComponent<CircleCollider2D>()->SetIsTrigger(true);
    Steps(60); // falls through the area
    EXPECT_EQ(areaLog.Count("triggerEnter"), 1);
    EXPECT_EQ(areaLog.Count("triggerExit"), 1);
    EXPECT_GT(areaLog.Count("triggerStay"), 0);
}

TEST_F(CollisionHandler2DTest, HandlerMayDestroyTheOtherObject)
{
    BoxCollider2D& floor = Floor();
    floor.GetGameObject().AddComponent<ContactRecorder>().destroyOtherOnEnter = true;
    Rigidbody2D& ball = Ball("ball", {0.0f, 0.6f});
    // The list belongs to the test because the ball's recorder is destroyed along with the ball;
    // entries kept inside it could not be read at the end.
    std::vector<std::string> heard;
    ball.GetGameObject().AddComponent<ContactRecorder>().outliving = &heard;
    Ref<GameObject> ballRef(ball.GetGameObject());
    Steps(30);
    EXPECT_FALSE(ballRef.IsAlive());
    EXPECT_EQ(Physics2D::OverlapCircleAll({0.0f, 0.5f}, 1.0f).size(), 1u); // only the floor is left
    EXPECT_EQ(heard, (std::vector<std::string>{"collisionEnter floor"}))
        << "destroyed by the floor's handler, the ball still hears its own side of that contact, and no more";
}

// The item never moves, with no gravity and its place in the middle of the box, so the exit and
// the second enter come from switching the collider alone.
TEST_F(CollisionHandler2DTest, SwitchingAColliderOffSendsExit)
{
    GameObject& area = Object("area", {0.0f, 0.0f});
    auto& box = area.AddComponent<BoxCollider2D>();
    box.SetIsTrigger(true);
    box.SetSize({4.0f, 4.0f});
    Rigidbody2D& item = Ball("item", {0.0f, 0.0f});
    item.SetGravityScale(0.0f);
    auto& itemLog = item.GetGameObject().AddComponent<ContactRecorder>();
    Steps(2);
    ASSERT_EQ(itemLog.Count("triggerEnter"), 1);
    box.SetEnabled(false);
    Steps(1);
    EXPECT_EQ(itemLog.Count("triggerExit"), 1);
    box.SetEnabled(true);
    Steps(1);
    EXPECT_EQ(itemLog.Count("triggerEnter"), 2);
}

// Runs once with a trigger and once with a solid box. The item's center at 2.2 is above the box's
// top at 2.0, but its lower part reaches into the box, so contact comes early in both rounds.
TEST_F(CollisionHandler2DTest, ADestroyedColliderInContactSendsOneExitTheSameFrame)
{
    for (const bool trigger : {true, false})
    {
        SCOPED_TRACE(trigger ? "trigger" : "collision");
        GameObject& area = Object("area", {0.0f, 0.0f});
        auto& box = area.AddComponent<BoxCollider2D>();
        box.SetIsTrigger(trigger);
        box.SetSize({4.0f, 4.0f});
        Rigidbody2D& item = Ball("item", {0.0f, 2.2f});
        // Without gravity the item stays inside the trigger; with it, the item keeps resting on
        // the solid box. Either way the contact still exists when the area is destroyed.
        item.SetGravityScale(trigger ? 0.0f : 1.0f);
        auto& itemLog = item.GetGameObject().AddComponent<ContactRecorder>();
        const std::string enter = trigger ? "triggerEnter" : "collisionEnter";
        const std::string exit = trigger ? "triggerExit" : "collisionExit";
        for (int i = 0; i < 60 && itemLog.Count(enter) == 0; ++i)
            Steps(1);
        ASSERT_EQ(itemLog.Count(enter), 1);

        Destroy(area);
        Steps(1); // the destruction happens at the end of this frame
        EXPECT_EQ(itemLog.Count(exit), 1) << "the partner hears the exit in the frame of the destruction";
        Steps(3);
        EXPECT_EQ(itemLog.Count(exit), 1) << "once";
        // Clears the item before the next round, which would otherwise start with two items at the
        // same place.
        Destroy(item.GetGameObject());
        Steps(1);
    }
}

// The exit is sent from within SetEnabled, to the side being switched off as well, and the
// following steps must not send it again.
TEST_F(CollisionHandler2DTest, SwitchingAColliderOffSendsTheExitToBothSidesAtOnce)
{
    GameObject& area = Object("area", {0.0f, 0.0f});
    auto& box = area.AddComponent<BoxCollider2D>();
    box.SetIsTrigger(true);
    box.SetSize({4.0f, 4.0f});
    auto& areaLog = area.AddComponent<ContactRecorder>();
    Rigidbody2D& item = Ball("item", {0.0f, 0.0f});
    item.SetGravityScale(0.0f);
    auto& itemLog = item.GetGameObject().AddComponent<ContactRecorder>();
    Steps(2);
    ASSERT_EQ(itemLog.Count("triggerEnter"), 1);
    box.SetEnabled(false);
    EXPECT_EQ(itemLog.Count("triggerExit"), 1) << "before the next step";
    EXPECT_EQ(areaLog.Count("triggerExit"), 1) << "its own handlers still listen";
    Steps(2);
    EXPECT_EQ(itemLog.Count("triggerExit"), 1);
}

// The wheel has a collider but no body and belongs to the body of its parent, so one contact is
// reported to both objects.
TEST_F(CollisionHandler2DTest, CallbacksReachTheBodyObjectOfAChildCollider)
{
    Floor();
    GameObject& cart = Object("cart", {0.0f, 1.0f});
    cart.AddComponent<Rigidbody2D>();
    auto& cartLog = cart.AddComponent<ContactRecorder>();
    GameObject& wheel = GameObject::Create("wheel", &cart.GetTransform());
    wheel.GetTransform().SetLocalPosition({0.0f, -0.5f, 0.0f});
    wheel.AddComponent<CircleCollider2D>().SetRadius(0.25f);
    auto& wheelLog = wheel.AddComponent<ContactRecorder>();
    Steps(60);
    EXPECT_EQ(cartLog.Count("collisionEnter"), 1);
    EXPECT_EQ(wheelLog.Count("collisionEnter"), 1);
    // The floor's top is at 0, the wheel's radius is 0.25 and its center is 0.5 below the cart, so
    // the cart comes to rest at 0.75.
    EXPECT_NEAR(cart.GetTransform().Position().y, 0.75f, 0.02f); // the wheel rests on the floor
}
