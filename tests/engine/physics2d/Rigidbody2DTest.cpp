/*
 * Runs a 2D rigid body through a known number of fixed steps and compares its velocity, rotation,
 * mass and pose with figures worked out by hand. Each test builds its own objects through the
 * fixture, sets the body up, steps, then reads the body and often the transform as well. State
 * flows both ways: a written transform moves the body at the next step, and a simulated body
 * writes its pose back. Gravity and angular drag are cleared where they would disturb the expected
 * number.
 */
#include "Physics2DFixture.h"

#include "engine/object/Objects.h"
#include "engine/object/Transform.h"

#include <cmath>
#include <functional>
#include <limits>
#include <typeinfo>

using namespace engine;

namespace
{
class Rigidbody2DTest : public Physics2DFixture
{
};

// One row of the table below: what is done to a fresh body, and the state expected after exactly
// one step from rest at the origin.
struct StepCase
{
    const char* name;
    // The loop has already cleared gravity and angular drag by then, so a row that wants gravity
    // must switch it on itself.
    std::function<void(Rigidbody2D&)> before; // runs before the one step
    glm::vec2 velocity;
    float angularVelocity;
    glm::vec2 position;
};
} // namespace

TEST_F(Rigidbody2DTest, OneStepMatchesWhatCardsRelyOn)
{
    // A 1 × 1 box of 1 kg: inertia m(w² + h²)/12 = 1/6, so a torque of 5 gives 5 · 6 · 0.02 rad/s.
    const float torqueDegrees = glm::degrees(5.0f * 6.0f * STEP);
    // With 1 kg and a step of 0.02 s, a force of 10 gives 10 · 0.02 = 0.2 m/s. The position moves
    // with the new velocity, not the old one: 0.2 · 0.02 = 0.004. The impulse of 2 changes the
    // velocity by its full 2 / 1, so the same step covers 0.04.
    const StepCase cases[] = {
        {"force over one step",
         [](Rigidbody2D& b) {
             b.AddForce({10.0f, 0.0f});
         },
         {0.2f, 0.0f},
         0.0f,
         {0.004f, 0.0f}},
        {"impulse at once",
         [](Rigidbody2D& b) {
             b.AddForce({2.0f, 0.0f}, ForceMode2D::Impulse);
         },
         {2.0f, 0.0f},
         0.0f,
         {0.04f, 0.0f}},
        {"torque", [](Rigidbody2D& b) { b.AddTorque(5.0f); }, {0.0f, 0.0f}, torqueDegrees, {0.0f, 0.0f}},
        {"gravity scale 1",
         [](Rigidbody2D& b) { b.SetGravityScale(1.0f); },
         {0.0f, -9.81f * STEP},
         0.0f,
         {0.0f, -9.81f * STEP * STEP}},
        {"gravity scale 0",
         [](Rigidbody2D& b) {
             b.SetVelocity({1.0f, 1.0f});
         },
         {1.0f, 1.0f},
         0.0f,
         {0.02f, 0.02f}},
        {"kinematic moved by its transform",
         [](Rigidbody2D& b)
         {
             // Gravity is switched on to show that a kinematic body ignores it: the velocity stays
             // zero and the position is just the one written to the transform.
             b.SetGravityScale(1.0f);
             b.SetBodyType(RigidbodyType2D::Kinematic);
             b.GetTransform().SetPosition({3.0f, 4.0f, 0.0f});
         },
         {0.0f, 0.0f},
         0.0f,
         {3.0f, 4.0f}},
    };
    for (const StepCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        Rigidbody2D& body = Box(c.name, {0.0f, 0.0f});
        body.SetGravityScale(0.0f);
        // Damping would pull the torque row below its 0.6 rad/s, about 34.4 degrees per second.
        body.SetAngularDrag(0.0f);
        c.before(body);
        Steps(1);
        EXPECT_NEAR(body.Velocity().x, c.velocity.x, 1e-5f);
        EXPECT_NEAR(body.Velocity().y, c.velocity.y, 1e-5f);
        EXPECT_NEAR(body.AngularVelocity(), c.angularVelocity, 1e-3f);
        EXPECT_NEAR(body.Position().x, c.position.x, 1e-5f);
        EXPECT_NEAR(body.Position().y, c.position.y, 1e-5f);
        // The pose reaches the transform after the step.
        EXPECT_NEAR(body.GetTransform().Position().x, c.position.x, 1e-5f);
        EXPECT_NEAR(body.GetTransform().Position().y, c.position.y, 1e-5f);
        body.SetSimulated(false); // keep it out of the next case
    }
}

TEST_F(Rigidbody2DTest, ForceActsOnlyOnTheNextStep)
{
    Rigidbody2D& body = Box("box", {0.0f, 0.0f});
    body.SetGravityScale(0.0f);
    body.AddForce({10.0f, 0.0f}); // added outside a step, as a per-frame callback would
    // A force that also acted in the second step would leave 0.4 m/s instead of 0.2.
    app.Frame(2 * STEP);          // two steps in one frame
    EXPECT_NEAR(body.Velocity().x, 0.2f, 1e-5f);
}

TEST_F(Rigidbody2DTest, AuthoredMassHoldsWhateverTheSize)
{
    Rigidbody2D& body = Box("big", {0.0f, 0.0f}, {2.0f, 2.0f});
    body.SetGravityScale(0.0f);
    body.SetMass(3.0f);
    Steps(1);
    EXPECT_FLOAT_EQ(body.Mass(), 3.0f);
    // Inertia follows the mass: 3 · (4 + 4) / 12.
    EXPECT_NEAR(body.Inertia(), 2.0f, 1e-4f);
    body.AddForce({6.0f, 0.0f});
    Steps(1);
    // The body starts at rest because the first step ran without gravity or force, so this is one
    // step's gain alone: 6 / 3 · 0.02 = 0.04 m/s.
    EXPECT_NEAR(body.Velocity().x, 6.0f / 3.0f * STEP, 1e-5f);

    // Automatic mass replaces the authored 3 kg at once; the new value is read back with no step
    // between.
    body.SetUseAutoMass(true);
    EXPECT_NEAR(body.Mass(), 4.0f, 1e-4f); // area 4 at density 1
}

TEST_F(Rigidbody2DTest, RotationIsUnboundedInDegrees)
{
    Rigidbody2D& body = Box("spinner", {0.0f, 0.0f});
    body.SetGravityScale(0.0f);
    body.SetAngularDrag(0.0f);
    body.SetAngularVelocity(360.0f);
    // 360 degrees per second for 2.5 s is two and a half turns. The body counts them all as 900,
    // while the transform's Euler angle folds the same pose back to 180.
    Steps(125); // 2.5 s
    EXPECT_NEAR(body.Rotation(), 900.0f, 0.05f);
    EXPECT_NEAR(body.GetTransform().EulerAngles().z, 180.0f, 0.05f);

    // Two whole turns backwards must come back as -720, not as 0, and setting the angle must leave
    // the spin alone.
    body.SetRotation(-720.0f);
    EXPECT_FLOAT_EQ(body.Rotation(), -720.0f);
    EXPECT_NEAR(body.AngularVelocity(), 360.0f, 1e-3f);
}

TEST_F(Rigidbody2DTest, WritingTheTransformTeleportsTheBody)
{
    Rigidbody2D& body = Box("box", {0.0f, 0.0f});
    body.SetVelocity({1.0f, 0.0f});
    body.SetGravityScale(0.0f);
    // Gives the body a pose of its own, x = 0.02, so that the transform written next really
    // differs from what the body holds.
    Steps(1);
    body.GetTransform().SetPosition({5.0f, 6.0f, 2.0f});
    body.GetTransform().SetEulerAngles({0.0f, 0.0f, 90.0f});
    // The step takes over the written pose first and then moves on from it, so x ends at 5 + 1 ·
    // 0.02; the 0.02 travelled earlier is dropped.
    Steps(1);
    EXPECT_NEAR(body.Position().x, 5.0f + 0.02f, 1e-5f);
    EXPECT_NEAR(body.Position().y, 6.0f, 1e-5f);
    EXPECT_NEAR(body.Rotation(), 90.0f, 1e-3f);
    EXPECT_FLOAT_EQ(body.GetTransform().Position().z, 2.0f); // depth is the transform's own
    EXPECT_NEAR(body.Velocity().x, 1.0f, 1e-5f);             // a teleport keeps the velocity
}

TEST_F(Rigidbody2DTest, BodyBelowAMovedParentSimulatesInWorldSpace)
{
    GameObject& parent = Object("parent", {10.0f, 0.0f});
    parent.GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});
    GameObject& child = GameObject::Create("child", &parent.GetTransform());
    child.GetTransform().SetLocalPosition({1.0f, 0.0f, 0.0f});
    child.AddComponent<CircleCollider2D>();
    Rigidbody2D& body = child.AddComponent<Rigidbody2D>();
    body.SetGravityScale(0.0f);
    body.SetVelocity({0.0f, 1.0f});
    // 50 steps are one second. The world x is 10 + 2 · 1 = 12, from the parent's position and
    // scale. Moving up 1 unit in the world is only 1 / 2 = 0.5 in local units, since the parent
    // doubles them.
    Steps(50);
    EXPECT_NEAR(body.Position().x, 12.0f, 1e-4f);
    EXPECT_NEAR(body.Position().y, 1.0f, 1e-4f);
    EXPECT_NEAR(child.GetTransform().Position().y, 1.0f, 1e-4f);
    EXPECT_NEAR(child.GetTransform().LocalPosition().y, 0.5f, 1e-4f);
}

TEST_F(Rigidbody2DTest, ConstraintsHoldFrozenAxes)
{
    Rigidbody2D& body = Box("box", {1.0f, 2.0f});
    body.SetConstraints(RigidbodyConstraints2D::FreezePositionX | RigidbodyConstraints2D::FreezeRotation);
    // Force and torque last for one step only, so they are added again before each one to keep
    // pushing against the frozen axes.
    for (int i = 0; i < 10; ++i)
    {
        body.AddForce({50.0f, 0.0f});
        body.AddTorque(50.0f);
        Steps(1);
    }
    EXPECT_FLOAT_EQ(body.Position().x, 1.0f);
    EXPECT_LT(body.Position().y, 2.0f - 0.01f); // y still falls
    EXPECT_FLOAT_EQ(body.Rotation(), 0.0f);
    EXPECT_FLOAT_EQ(body.Velocity().x, 0.0f);

    // The same push now moves x, so it was the constraint that held it before.
    body.SetConstraints(RigidbodyConstraints2D::None);
    body.AddForce({50.0f, 0.0f});
    Steps(1);
    EXPECT_GT(body.Position().x, 1.0f);
}

TEST_F(Rigidbody2DTest, SleepZeroesVelocitiesAndForcesWake)
{
    Rigidbody2D& body = Box("box", {0.0f, 0.0f});
    body.SetGravityScale(0.0f);
    body.SetVelocity({3.0f, 0.0f});
    body.SetAngularVelocity(90.0f);
    body.Sleep();
    EXPECT_TRUE(body.IsSleeping());
    EXPECT_EQ(body.Velocity(), glm::vec2(0.0f));
    EXPECT_EQ(body.AngularVelocity(), 0.0f);
    // Adding a force wakes the body at once, before any step. Sleep dropped the earlier velocity
    // for good: had it survived, the step would give 3.2 and not 0.2.
    body.AddForce({10.0f, 0.0f});
    EXPECT_FALSE(body.IsSleeping());
    Steps(1);
    EXPECT_NEAR(body.Velocity().x, 0.2f, 1e-5f);
}

TEST_F(Rigidbody2DTest, NonSimulatedBodyStaysAndIsNotFound)
{
    Rigidbody2D& body = Ball("ball", {0.0f, 0.0f});
    body.SetSimulated(false);
    Steps(10);
    EXPECT_EQ(body.Position(), glm::vec2(0.0f));
    EXPECT_EQ(Physics2D::OverlapPoint({0.0f, 0.0f}), nullptr);
    // The shape can be found again straight away, without a step in between.
    body.SetSimulated(true);
    EXPECT_NE(Physics2D::OverlapPoint({0.0f, 0.0f}), nullptr);
}

TEST_F(Rigidbody2DTest, DisablingTheObjectKeepsTheVelocityForLater)
{
    Rigidbody2D& body = Ball("ball", {0.0f, 0.0f});
    body.SetGravityScale(0.0f);
    body.SetVelocity({1.0f, 0.0f});
    // An inactive object has no underlying body, as the null Body() shows, so the velocity has to
    // be kept elsewhere and given back on activation.
    body.GetGameObject().SetActive(false);
    EXPECT_EQ(body.Body(), nullptr);
    body.GetGameObject().SetActive(true);
    Steps(1);
    EXPECT_NEAR(body.Velocity().x, 1.0f, 1e-5f);
    EXPECT_NEAR(body.Position().x, 0.02f, 1e-5f);
}

TEST_F(Rigidbody2DTest, NonFiniteInputsAreIgnored)
{
    Rigidbody2D& body = Ball("ball", {1.0f, 1.0f});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    body.SetVelocity({nan, 0.0f});
    body.AddForce({std::numeric_limits<float>::infinity(), 0.0f});
    body.SetPosition({nan, nan});
    body.SetRotation(nan);
    body.SetMass(nan);
    // Each bad write above must leave the earlier value in place. Only x is compared with its
    // start, because gravity is not switched off here and may move y.
    Steps(1);
    EXPECT_TRUE(std::isfinite(body.Position().x));
    EXPECT_NEAR(body.Position().x, 1.0f, 1e-6f);
    EXPECT_FLOAT_EQ(body.Mass(), 1.0f);

    // Opened before the component is added, because the warning is expected from the AddComponent
    // call itself.
    CaptureLog log;
    GameObject& lost = Object("lost", {0.0f, 0.0f});
    lost.GetTransform().SetPosition({nan, 1.0f, 0.0f});
    Rigidbody2D& placed = lost.AddComponent<Rigidbody2D>();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "lost: Rigidbody2D placed at a non-finite position; using 0, 0"));
    // One bad coordinate discards the pair: y was a finite 1, yet the body starts at 0, 0.
    EXPECT_EQ(placed.Position(), glm::vec2(0.0f));
    Steps(1);
    EXPECT_TRUE(std::isfinite(placed.Position().y));
}

TEST_F(Rigidbody2DTest, CollidersStayWhenTheirBodyIsRemoved)
{
    Rigidbody2D& body = Ball("ball", {0.0f, 0.0f});
    // Lasts longer than the body and so gives a way to reach the object later; `body` must not be
    // used once it has been destroyed.
    auto& log = body.GetGameObject().AddComponent<ContactRecorder>();
    Steps(5);
    Destroy(body);
    Steps(1); // it goes at the end of this frame, after one more step
    const float fallen = log.GetTransform().Position().y;
    Steps(5);
    // Without a body the collider stops falling, but it stays in the world where it stopped and
    // reports no attached body.
    EXPECT_FLOAT_EQ(log.GetTransform().Position().y, fallen);
    ASSERT_NE(Physics2D::OverlapPoint({0.0f, fallen}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({0.0f, fallen})->AttachedRigidbody(), nullptr);
}

TEST_F(Rigidbody2DTest, FieldsWrittenThroughTheTypeTableReachTheBody)
{
    Rigidbody2D& body = Box("box", {0.0f, 0.0f});
    Steps(1);
    // Writes a field by name, as code that knows only the type table would: look the field up,
    // then pass its setter the object and a typed pointer to the value.
    const auto set = [&](const char* name, float value)
    {
        // The field may be declared on a base type, so the lookup also returns the declaring type,
        // whose self() gives the setter the object in the form it expects.
        const TypeInfo* owner = nullptr;
        const FieldInfo* field = body.Type().FindField(name, &owner);
        // A failed ASSERT returns only from this lambda; the test itself carries on.
        ASSERT_TRUE(field);
        ASSERT_TRUE(field->set(owner->self(body), ArgRef{typeid(float), &value}));
    };
    set("gravityScale", 0.0f);
    set("mass", 4.0f);
    // The first step ran before gravityScale was cleared, so any speed gained there is removed
    // before checking that gravity no longer acts.
    body.SetVelocity({0.0f, 0.0f});
    Steps(1);
    EXPECT_FLOAT_EQ(body.Velocity().y, 0.0f);
    body.AddForce({4.0f, 0.0f});
    Steps(1);
    EXPECT_NEAR(body.Velocity().x, 4.0f / 4.0f * STEP, 1e-5f);
    set("simulated", 0.0f);
    Steps(1);
    EXPECT_EQ(Physics2D::OverlapPoint(body.Position()), nullptr);
}
