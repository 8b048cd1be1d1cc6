/*
 * Checks how 3D bodies move under forces and gravity, and which contact callbacks reach the
 * objects involved. A small recorder component notes each callback as text, so a test can let a
 * ball fall for a while and then count what both sides heard. Further tests cover kinematic and
 * frozen bodies, layers that ignore each other, and objects or bodies destroyed while the
 * simulation runs. Destruction takes effect at the end of a frame, and several checks depend on
 * that delay.
 */
#include "Physics3DFixture.h"

#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/physics2d/PhysicsSettings.h"

#include <algorithm>
#include <vector>

using namespace engine;

namespace
{
class Rigidbody3DTest : public Physics3DFixture
{
};

// Notes each contact callback as its kind and the other object's name, such as "collisionEnter
// ground". It sits on the same object as the collider whose contacts it hears.
class Recorder3D final : public Behaviour, public CollisionHandler3D
{
    ENGINE_TYPE(Recorder3D, Behaviour)
public:
    std::vector<std::string> events;
    // Not owned: the vector must live longer than the recorder.
    std::vector<std::string>* outliving = nullptr; // also gets the events, for a recorder that may be destroyed
    bool destroyOther = false;
    // Overwritten at each collision, so it holds the latest one.
    glm::vec3 enterVelocity{0.0f};
    void OnCollisionEnter3D(const Collision3D& c) override
    {
        events.push_back("collisionEnter " + c.gameObject->Name());
        if (outliving)
            outliving->push_back(events.back());
        enterVelocity = c.relativeVelocity;
        // Comes last, once everything needed from the other object has been read. The object goes
        // later, so its own callback for this contact can still run.
        if (destroyOther)
            Destroy(*c.gameObject);
    }
    void OnCollisionExit3D(const Collision3D& c) override { events.push_back("collisionExit " + c.gameObject->Name()); }
    void OnTriggerEnter3D(Collider3D& other) override
    {
        events.push_back("triggerEnter " + other.GetGameObject().Name());
    }
    void OnTriggerExit3D(Collider3D& other) override
    {
        events.push_back("triggerExit " + other.GetGameObject().Name());
    }
    int Count(const std::string& e) const { return static_cast<int>(std::count(events.begin(), events.end(), e)); }
};
ENGINE_DEFINE_TYPE(Recorder3D)
void Recorder3D::Describe(TypeBuilder<Recorder3D>&) {}
} // namespace

TEST_F(Rigidbody3DTest, ForcesImpulsesAndGravity)
{
    EXPECT_EQ(Physics3D::Gravity(), glm::vec3(0.0f, -9.81f, 0.0f));
    GameObject& ball = Object("ball", {0.0f, 0.0f, 0.0f});
    ball.AddComponent<SphereCollider3D>();
    auto& body = ball.AddComponent<Rigidbody3D>();
    body.SetMass(2.0f);
    body.SetUseGravity(false);
    // 100 / 2 kg = 50 m/s, read back before any step. The velocity is then zeroed so the next part
    // starts from rest.
    body.AddForce({0.0f, 5.0f, 100.0f}, ForceMode3D::Impulse);
    EXPECT_NEAR(body.Velocity().z, 50.0f, 1e-4f);
    body.SetVelocity({0.0f, 0.0f, 0.0f});
    // 10 / 2 kg · 0.02 s = 0.1 m/s after one step, which moves the ball by 0.1 · 0.02 = 0.002.
    body.AddForce({10.0f, 0.0f, 0.0f});
    Steps(1);
    EXPECT_NEAR(body.Velocity().x, 10.0f / 2.0f * STEP, 1e-5f);
    EXPECT_NEAR(body.Velocity().y, 0.0f, 1e-6f); // no gravity
    EXPECT_NEAR(ball.GetTransform().Position().x, 0.1f * STEP, 1e-5f);
    Steps(1);
    EXPECT_NEAR(body.Velocity().x, 0.1f, 1e-5f); // the force lasted one step

    // Nothing has moved the ball along y since the velocity was zeroed, so one step of gravity
    // gives -0.1962 exactly as in free fall.
    body.SetUseGravity(true);
    Steps(1);
    EXPECT_NEAR(body.Velocity().y, -9.81f * STEP, 1e-4f);

    body.AddTorque({0.0f, 0.0f, 100.0f});
    Steps(1);
    EXPECT_GT(body.AngularVelocity().z, 1.0f);
}

TEST_F(Rigidbody3DTest, KinematicBodyFollowsItsTransform)
{
    GameObject& box = Object("box", {0.0f, 0.0f, 0.0f});
    box.AddComponent<BoxCollider3D>();
    auto& body = box.AddComponent<Rigidbody3D>();
    body.SetIsKinematic(true);
    // Gravity is left on, and a kinematic body must still not move at all, hence the exact
    // comparison.
    Steps(5);
    EXPECT_EQ(box.GetTransform().Position(), glm::vec3(0.0f));
    box.GetTransform().SetPosition({3.0f, 0.0f, 0.0f});
    Steps(1);
    EXPECT_NEAR(body.Position().x, 3.0f, 1e-5f);
    EXPECT_EQ(Physics3D::Raycast({{3.0f, 0.0f, -5.0f}, {0.0f, 0.0f, 1.0f}}).Object(), &box);
}

TEST_F(Rigidbody3DTest, CollisionAndTriggerEnterReachBothObjects)
{
    // 1 high and centred at -0.5, so its top is at y = 0 and a ball of radius 0.25 comes to rest
    // with its centre at 0.25.
    GameObject& ground = Object("ground", {0.0f, -0.5f, 0.0f});
    ground.AddComponent<BoxCollider3D>().SetSize({10.0f, 1.0f, 10.0f});
    auto& groundLog = ground.AddComponent<Recorder3D>();
    GameObject& zone = Object("zone", {0.0f, 2.0f, 0.0f});
    zone.AddComponent<BoxCollider3D>().SetIsTrigger(true);
    auto& zoneLog = zone.AddComponent<Recorder3D>();

    GameObject& ball = Object("ball", {0.0f, 4.0f, 0.0f});
    ball.AddComponent<SphereCollider3D>().SetRadius(0.25f);
    ball.AddComponent<Rigidbody3D>();
    auto& ballLog = ball.AddComponent<Recorder3D>();
    // Two seconds. The fall from 4 to 0.25 takes about 0.87 s, which leaves time to pass through
    // the zone, land and settle.
    Steps(100);
    EXPECT_EQ(zoneLog.Count("triggerEnter ball"), 1);
    EXPECT_EQ(zoneLog.Count("triggerExit ball"), 1);
    EXPECT_EQ(ballLog.Count("triggerEnter zone"), 1);
    EXPECT_EQ(ballLog.Count("collisionEnter ground"), 1);
    EXPECT_EQ(groundLog.Count("collisionEnter ball"), 1);
    // Free fall over 3.75 units ends at about 8.6 m/s, so 5 is a loose bound; the sign shows the
    // value seen by the ball points down.
    EXPECT_LT(ballLog.enterVelocity.y, -5.0f);
    EXPECT_NEAR(ball.GetTransform().Position().y, 0.25f, 0.05f);
}

TEST_F(Rigidbody3DTest, LayersTheMatrixKeepsApartNeverTouch)
{
    // Changes settings shared by the whole program; the fixture resets them before the next test.
    PhysicsSettings::Current().SetLayerCollision(8, 9, false);
    GameObject& ground = Object("ground", {0.0f, -0.5f, 0.0f});
    ground.AddComponent<BoxCollider3D>().SetSize({10.0f, 1.0f, 10.0f});
    ground.SetLayer(8);
    auto& groundLog = ground.AddComponent<Recorder3D>();
    GameObject& zone = Object("zone", {3.0f, 2.0f, 0.0f});
    zone.AddComponent<BoxCollider3D>().SetIsTrigger(true);
    zone.SetLayer(8);
    auto& zoneLog = zone.AddComponent<Recorder3D>();
    // Placed right above the zone, so it would set off the trigger if their layers could meet. The
    // ball at x = -3 misses the zone and serves as the control for the ground.
    GameObject& ghost = Object("ghost", {3.0f, 4.0f, 0.0f});
    ghost.SetLayer(9);
    ghost.AddComponent<SphereCollider3D>().SetRadius(0.25f);
    ghost.AddComponent<Rigidbody3D>();
    GameObject& ball = Object("ball", {-3.0f, 4.0f, 0.0f});
    ball.AddComponent<SphereCollider3D>().SetRadius(0.25f);
    ball.AddComponent<Rigidbody3D>();
    Steps(100);
    EXPECT_EQ(groundLog.Count("collisionEnter ghost"), 0);
    EXPECT_EQ(zoneLog.Count("triggerEnter ghost"), 0);
    EXPECT_LT(ghost.GetTransform().Position().y, -1.0f) << "fell through the ground";
    EXPECT_EQ(groundLog.Count("collisionEnter ball"), 1) << "other layers still meet";
    EXPECT_NEAR(ball.GetTransform().Position().y, 0.25f, 0.05f);
}

TEST_F(Rigidbody3DTest, HandlerMayDestroyTheOtherObject)
{
    GameObject& ground = Object("ground", {0.0f, -0.5f, 0.0f});
    ground.AddComponent<BoxCollider3D>().SetSize({10.0f, 1.0f, 10.0f});
    ground.AddComponent<Recorder3D>().destroyOther = true;
    GameObject& ball = Object("ball", {0.0f, 1.0f, 0.0f});
    ball.AddComponent<SphereCollider3D>();
    ball.AddComponent<Rigidbody3D>();
    // The ball's recorder is destroyed together with the ball, so its events are copied to a
    // vector that belongs to the test.
    std::vector<std::string> heard;
    ball.AddComponent<Recorder3D>().outliving = &heard;
    // Lets the test ask whether the ball still exists; the plain reference must not be used after
    // the ball is gone.
    Ref<GameObject> ref(ball);
    Steps(60);
    EXPECT_FALSE(ref.IsAlive());
    EXPECT_EQ(heard, (std::vector<std::string>{"collisionEnter ground"})) << "its own side of the contact still runs";
}

TEST_F(Rigidbody3DTest, FrozenRotationAxesStayPut)
{
    GameObject& globe = Object("globe", {0.0f, 0.0f, 0.0f});
    globe.AddComponent<SphereCollider3D>();
    auto& body = globe.AddComponent<Rigidbody3D>();
    body.SetUseGravity(false);
    body.SetConstraints(RigidbodyConstraints3D::FreezeRotationX | RigidbodyConstraints3D::FreezeRotationZ);
    // Spin is asked for on all three axes, and only y may keep it. The bound of 80 allows for some
    // loss there.
    body.SetAngularVelocity({90.0f, 90.0f, 90.0f});
    Steps(10);
    EXPECT_NEAR(body.AngularVelocity().x, 0.0f, 1e-4f);
    EXPECT_NEAR(body.AngularVelocity().z, 0.0f, 1e-4f);
    EXPECT_GT(body.AngularVelocity().y, 80.0f);
}

TEST_F(Rigidbody3DTest, ColliderOutlivesItsRemovedBody)
{
    GameObject& box = Object("box", {0.0f, 0.0f, 0.0f});
    box.AddComponent<BoxCollider3D>();
    auto& body = box.AddComponent<Rigidbody3D>();
    Steps(5);
    Destroy(body);
    Steps(1); // it goes at the end of this frame, after one more step
    // Read after the step in which the body is removed, since that step still moves the box. Taken
    // any earlier, the height would not match the final one.
    const float fallen = box.GetTransform().Position().y;
    EXPECT_LT(fallen, 0.0f);
    Steps(5);
    EXPECT_FLOAT_EQ(box.GetTransform().Position().y, fallen); // a fixed shape now
    EXPECT_EQ(Physics3D::Raycast({{0.0f, fallen, -5.0f}, {0.0f, 0.0f, 1.0f}}).Object(), &box);
}
