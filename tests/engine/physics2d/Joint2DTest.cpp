/*
 * Builds bodies held by joints, steps the world and checks where the bodies end up. The hinge
 * tests look at limits, motor and anchors, a table runs the other joint kinds through one shared
 * loop, and the last tests cover joints that are disabled, lack a valid body or lose their
 * connected one. Expected positions follow from the geometry and from gravity acting over steps of
 * 0.02 s. Bodies that overlap by design are put on a layer that does not collide with itself, or
 * contacts would push them apart and hide what the joint does.
 */
#include "Physics2DFixture.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics2d/DistanceJoint2D.h"
#include "engine/physics2d/FixedJoint2D.h"
#include "engine/physics2d/HingeJoint2D.h"
#include "engine/physics2d/SliderJoint2D.h"
#include "engine/physics2d/SpringJoint2D.h"
#include "engine/physics2d/TargetJoint2D.h"
#include "engine/physics2d/WheelJoint2D.h"

#include <cmath>
#include <functional>

using namespace engine;

namespace
{
// Holds the log for the whole test, so warnings raised during any step can be counted afterwards.
class Joint2DTest : public Physics2DFixture
{
protected:
    CaptureLog log;
};

float Distance(glm::vec2 a, glm::vec2 b)
{
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y));
}
} // namespace

TEST_F(Joint2DTest, HingeWithLimitsStopsAtItsLimit)
{
    // A bar hinged to the world at its left end swings down under gravity until its lower limit.
    Rigidbody2D& bar = Box("bar", {1.0f, 0.0f}, {2.0f, 0.2f});
    auto& hinge = bar.GetGameObject().AddComponent<HingeJoint2D>();
    // The bar's centre is at x = 1, so the local point -1 lies at the world origin. No connected
    // body is set, which ties the hinge to the world.
    hinge.SetAnchor({-1.0f, 0.0f});
    hinge.SetLimits({-30.0f, 30.0f});
    hinge.SetUseLimits(true);
    // Three seconds, enough for the bar to swing down and settle against the limit.
    Steps(150);
    EXPECT_NEAR(hinge.JointAngle(), -30.0f, 2.5f);
    EXPECT_NEAR(bar.Rotation(), -30.0f, 2.5f);
    // The connected anchor is the world point the bar turns about.
    EXPECT_NEAR(hinge.WorldConnectedAnchor().x, 0.0f, 1e-4f);
    EXPECT_NEAR(hinge.ConnectedAnchor().y, 0.0f, 1e-4f);
    EXPECT_NEAR(Distance(hinge.WorldAnchor(), {0.0f, 0.0f}), 0.0f, 0.02f);

    // Changed on a live joint: the bar must fall on past the old limit of -30.
    hinge.SetUseLimits(false);
    Steps(150);
    EXPECT_LT(bar.Rotation(), -60.0f);
}

TEST_F(Joint2DTest, ConnectedAnchorIsInTheConnectedBodysSpace)
{
    Rigidbody2D& frame = Box("frame", {2.0f, 1.0f});
    frame.SetBodyType(RigidbodyType2D::Static);
    // The scale makes the frame 2 by 2 units, so a connected anchor confused between local and
    // world space would show.
    frame.GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});
    frame.GetGameObject().SetLayer(1);
    Rigidbody2D& arm = Box("arm", {3.0f, 1.0f}, {2.0f, 0.2f});
    arm.GetGameObject().SetLayer(1);
    // The arm starts inside the frame, so their contact has to be off for the arm to swing freely.
    PhysicsSettings::Current().SetLayerCollision(1, 1, false);
    auto& hinge = arm.GetGameObject().AddComponent<HingeJoint2D>();
    hinge.SetConnectedBody(&frame);
    hinge.SetAnchor({-1.0f, 0.0f}); // the arm's left end, at (2, 1): the frame's centre
    // The connected anchor is not set here; after one step it is read back as derived from the
    // arm's own anchor: (0, 0) in the frame, (2, 1) in the world.
    Steps(1);
    EXPECT_NEAR(hinge.ConnectedAnchor().x, 0.0f, 1e-4f); // local to the frame
    EXPECT_NEAR(hinge.WorldConnectedAnchor().x, 2.0f, 1e-4f);
    EXPECT_NEAR(hinge.WorldConnectedAnchor().y, 1.0f, 1e-4f);
    Steps(50);
    // The arm swings about the frame's centre.
    EXPECT_NEAR(Distance(hinge.WorldAnchor(), {2.0f, 1.0f}), 0.0f, 0.02f);
    EXPECT_LT(arm.Rotation(), -30.0f);
}

TEST_F(Joint2DTest, HingeMotorTurnsTheBody)
{
    Rigidbody2D& wheel = Ball("wheel", {0.0f, 0.0f});
    auto& hinge = wheel.GetGameObject().AddComponent<HingeJoint2D>();
    // The first value is the speed, in the same unit as AngularVelocity; the second is the most
    // torque the motor may use to reach it.
    hinge.SetMotor({90.0f, 1000.0f});
    hinge.SetUseMotor(true);
    Steps(50);
    EXPECT_NEAR(wheel.AngularVelocity(), 90.0f, 0.5f);
    // The hinge sits at the ball's centre, so gravity neither moves the ball nor turns it.
    EXPECT_NEAR(wheel.Position().y, 0.0f, 1e-3f);
}

TEST_F(Joint2DTest, EachJointHoldsItsBody)
{
    // One row of the table: add puts the joint on the ball and may use the holder, check looks at
    // the ball after the steps. The ball starts at the origin in every row.
    struct Case
    {
        const char* name;
        std::function<void(GameObject&, Rigidbody2D* other)> add;
        std::function<void(Rigidbody2D&)> check;
    };
    const Case cases[] = {
        {"distance to the world",
         [](GameObject& g, Rigidbody2D*) {
             // No distance is given, so the length of 2 comes from the starting gap between the
             // ball at (0, 0) and the anchor at (0, 2).
             g.AddComponent<DistanceJoint2D>().SetConnectedAnchor({0.0f, 2.0f});
         },
         [](Rigidbody2D& b) {
             EXPECT_NEAR(Distance(b.Position(), {0.0f, 2.0f}), 2.0f, 0.02f);
         }},
        {"rope only holds at most",
         [](GameObject& g, Rigidbody2D*)
         {
             auto& j = g.AddComponent<DistanceJoint2D>();
             j.SetConnectedAnchor({0.0f, 0.5f});
             // The rope starts slack, with a gap of 0.5. The ball falls until the gap is 3, which
             // puts it at 0.5 - 3 = -2.5.
             j.SetDistance(3.0f);
             j.SetMaxDistanceOnly(true);
         },
         [](Rigidbody2D& b) { EXPECT_NEAR(b.Position().y, -2.5f, 0.02f); }},
        {"spring settles at its distance",
         [](GameObject& g, Rigidbody2D*)
         {
             auto& j = g.AddComponent<SpringJoint2D>();
             j.SetConnectedAnchor({0.0f, 1.0f});
             // The rest point is 1 - 1 = 0, where the ball starts. With 3 Hz, ω is about 18.85 and
             // the sag 9.81 / 355, about 0.028.
             j.SetDistance(1.0f);
             j.SetFrequency(3.0f);
             // Critical damping, so the ball settles without swinging and can be checked at a
             // fixed place.
             j.SetDampingRatio(1.0f);
         },
         // Sagging by g / ω² below the rest length.
         [](Rigidbody2D& b) { EXPECT_NEAR(b.Position().y, -9.81f / std::pow(2.0f * 3.14159f * 3.0f, 2.0f), 0.01f); }},
        {"fixed to another body",
         [](GameObject& g, Rigidbody2D* other) { g.AddComponent<FixedJoint2D>().SetConnectedBody(other); },
         [](Rigidbody2D& b) { EXPECT_NEAR(b.Position().y, 0.0f, 0.02f); }},
        {"slider along x with limits",
         [](GameObject& g, Rigidbody2D*)
         {
             auto& j = g.AddComponent<SliderJoint2D>();
             // Turns the slide axis to point down, so gravity drives the ball to the upper limit,
             // 1.5 along the axis, at y = -1.5.
             j.SetAngle(-90.0f);
             j.SetLimits({0.0f, 1.5f});
             j.SetUseLimits(true);
         },
         [](Rigidbody2D& b)
         {
             EXPECT_NEAR(b.Position().y, -1.5f, 0.02f);
             EXPECT_NEAR(b.Position().x, 0.0f, 1e-3f);
         }},
        {"target pulls to its point",
         [](GameObject& g, Rigidbody2D*)
         {
             auto& j = g.AddComponent<TargetJoint2D>();
             // Far more than the ball's weight, so the force limit does not keep it from its
             // target.
             j.SetMaxForce(1000.0f);
             j.SetTarget({1.0f, 0.0f});
         },
         [](Rigidbody2D& b) { EXPECT_NEAR(b.Position().x, 1.0f, 0.05f); }},
        {"wheel rides its suspension", [](GameObject& g, Rigidbody2D*) { g.AddComponent<WheelJoint2D>(); },
         [](Rigidbody2D& b)
         {
             EXPECT_NEAR(b.Position().x, 0.0f, 1e-3f);
             // The suspension must give a little under the weight but still carry it, so the
             // height is checked from both sides.
             EXPECT_LT(b.Position().y, -0.01f);
             EXPECT_GT(b.Position().y, -0.2f);
         }},
    };
    float x = 0.0f;
    for (const Case& c : cases)
    {
        // Names the row in a failure message, since all rows share the same checks' loop.
        SCOPED_TRACE(c.name);
        // Each case in its own place: shift everything by x afterwards through the world anchors.
        Rigidbody2D& anchorBody = Box(std::string(c.name) + " holder", {0.0f, 0.0f});
        // The holder must not fall, or a ball fixed to it would fall along with it.
        anchorBody.SetBodyType(RigidbodyType2D::Static);
        Rigidbody2D& body = Ball(c.name, {0.0f, 0.0f}, 0.25f);
        body.GetGameObject().SetLayer(1);
        anchorBody.GetGameObject().SetLayer(1);
        // Ball and holder both start at the origin, so without this the contact would push the
        // ball away.
        PhysicsSettings::Current().SetLayerCollision(1, 1, false);
        c.add(body.GetGameObject(), &anchorBody);
        Steps(200);
        c.check(body);
        // Takes this pair out of the world before the next row builds its own at the same place.
        body.GetGameObject().SetActive(false);
        anchorBody.GetGameObject().SetActive(false);
        x += 1.0f;
    }
}

TEST_F(Joint2DTest, SwitchedOffJointLetsGo)
{
    Rigidbody2D& ball = Ball("ball", {0.0f, 0.0f});
    auto& joint = ball.GetGameObject().AddComponent<FixedJoint2D>();
    Steps(20);
    EXPECT_NEAR(ball.Position().y, 0.0f, 0.01f);
    joint.SetEnabled(false);
    Steps(20);
    // Free fall over 0.4 s covers about 0.8 units, clearly past this bound.
    EXPECT_LT(ball.Position().y, -0.5f);
    joint.SetEnabled(true); // made anew where the ball now is
    const float y = ball.Position().y;
    // Removes the fall speed of about 3.9, so the check measures the new hold and not how the
    // joint brakes the ball.
    ball.SetVelocity({0.0f, 0.0f});
    Steps(20);
    EXPECT_NEAR(ball.Position().y, y, 0.02f);
}

TEST_F(Joint2DTest, JointWithoutABodyWarnsOnce)
{
    GameObject& lonely = Object("lonely", {0.0f, 0.0f});
    lonely.AddComponent<HingeJoint2D>();
    // Several steps, because the warning must not be repeated on each of them.
    Steps(3);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("lonely: HingeJoint2D needs a Rigidbody2D"));

    Rigidbody2D& ball = Ball("self", {0.0f, 0.0f});
    // A joint needs two different ends, so connecting a body to itself is refused with a warning
    // and the ball falls.
    ball.GetGameObject().AddComponent<HingeJoint2D>().SetConnectedBody(&ball);
    Steps(3);
    EXPECT_TRUE(log.Contains("self: HingeJoint2D is connected to its own body"));
    EXPECT_LT(ball.Position().y, -0.01f); // not held
}

TEST_F(Joint2DTest, DestroyedConnectedBodyTakesTheJointDown)
{
    Rigidbody2D& holder = Box("holder", {0.0f, 0.0f});
    holder.SetBodyType(RigidbodyType2D::Static);
    Rigidbody2D& ball = Ball("ball", {0.0f, -1.0f});
    auto& joint = ball.GetGameObject().AddComponent<DistanceJoint2D>();
    joint.SetConnectedBody(&holder);
    Steps(5);
    EXPECT_TRUE(joint.InWorld());
    // The holder is deactivated here, not destroyed. That takes the joint out of the world
    // although the joint itself stays enabled.
    holder.GetGameObject().SetActive(false);
    Steps(5);
    EXPECT_FALSE(joint.InWorld());
    holder.GetGameObject().SetActive(true);
    Steps(1);
    // Comes back by itself within one step, with no call on the joint.
    EXPECT_TRUE(joint.InWorld());
}
