/*
 * Checks the three effectors by their pull on real bodies: a scene is built, stepped, and the
 * resulting velocities compared. An effector works through a collider on its own object that is
 * marked as used by it; the point and area tests get theirs from Area, the surface test marks the
 * floor. Several tests change or disable the effector midway and step again, so they also cover
 * changes at run time.
 */
#include "Physics2DFixture.h"

#include "engine/object/GameObject.h"
#include "engine/physics2d/AreaEffector2D.h"
#include "engine/physics2d/PointEffector2D.h"
#include "engine/physics2d/SurfaceEffector2D.h"

#include <glm/gtc/quaternion.hpp>

using namespace engine;

namespace
{
class Effector2DTest : public Physics2DFixture
{
protected:
    // Makes an area without a body; the caller adds the effector to the returned object. The
    // circle is a trigger, so bodies pass through it instead of bouncing off.
    GameObject& Area(glm::vec2 position, float radius)
    {
        GameObject& area = Object("area", position);
        auto& circle = area.AddComponent<CircleCollider2D>();
        circle.SetRadius(radius);
        circle.SetIsTrigger(true);
        circle.SetUsedByEffector(true);
        return area;
    }
};
} // namespace

TEST_F(Effector2DTest, PointEffectorPullsBodiesInItsAreaOnly)
{
    auto& effector = Area({0.0f, 0.0f}, 3.0f).AddComponent<PointEffector2D>();
    // Negative magnitude pulls toward the centre, positive pushes away.
    effector.SetForceMagnitude(-20.0f);
    effector.SetForceMode(EffectorForceMode2D::Constant);
    Rigidbody2D& inside = Ball("inside", {2.0f, 0.0f}, 0.2f);
    // Its nearest edge is at 5.8, well beyond the radius of 3.
    Rigidbody2D& outside = Ball("outside", {6.0f, 0.0f}, 0.2f);
    inside.SetGravityScale(0.0f);
    outside.SetGravityScale(0.0f);
    Steps(10);
    EXPECT_LT(inside.Velocity().x, -1.0f); // pulled toward the centre
    EXPECT_FLOAT_EQ(outside.Velocity().x, 0.0f);

    effector.SetForceMagnitude(20.0f); // changed at run time: pushes out
    // Clears the inward speed, so the check below sees the outward push alone.
    inside.SetVelocity({0.0f, 0.0f});
    Steps(5);
    EXPECT_GT(inside.Velocity().x, 1.0f);
}

TEST_F(Effector2DTest, AreaEffectorHoldsBodiesUpAgainstGravity)
{
    auto& effector = Area({0.0f, 0.0f}, 2.0f).AddComponent<AreaEffector2D>();
    effector.SetForceAngle(90.0f);
    // Equal to gravity's pull on a body of mass 1, so inside the area the two cancel.
    effector.SetForceMagnitude(9.81f);
    Rigidbody2D& floating = Ball("floating", {0.0f, 0.0f}, 0.2f);
    Rigidbody2D& falling = Ball("falling", {5.0f, 0.0f}, 0.2f);
    Steps(30);
    // Pushed from the step after it was first seen inside: it keeps that step's speed and no more.
    EXPECT_NEAR(floating.Velocity().y, -9.81f * STEP, 1e-3f);
    EXPECT_LT(falling.Velocity().y, -5.0f);

    effector.SetEnabled(false);
    Steps(30);
    EXPECT_LT(floating.Velocity().y, -5.0f);
}

TEST_F(Effector2DTest, ColliderMaskLimitsWhoIsPushed)
{
    auto& effector = Area({0.0f, 0.0f}, 3.0f).AddComponent<AreaEffector2D>();
    effector.SetForceMagnitude(10.0f);
    effector.SetUseColliderMask(true);
    // Bit 6 selects layer 6, where just the first ball is put; the other stays on its default
    // layer.
    effector.SetColliderMask(1 << 6);
    Rigidbody2D& pushed = Ball("pushed", {1.0f, 0.0f}, 0.2f);
    pushed.GetGameObject().SetLayer(6);
    Rigidbody2D& ignored = Ball("ignored", {-1.0f, 0.0f}, 0.2f);
    pushed.SetGravityScale(0.0f);
    ignored.SetGravityScale(0.0f);
    Steps(5);
    EXPECT_GT(pushed.Velocity().x, 0.1f);
    EXPECT_FLOAT_EQ(ignored.Velocity().x, 0.0f);
}

TEST_F(Effector2DTest, SurfaceEffectorCarriesBodiesAlong)
{
    BoxCollider2D& belt = Floor();
    belt.SetUsedByEffector(true);
    auto& effector = belt.GetGameObject().AddComponent<SurfaceEffector2D>();
    effector.SetSpeed(2.0f);
    // Half its height above the floor's top, so it starts at rest on the belt.
    Rigidbody2D& box = Box("box", {0.0f, 0.5f});
    Steps(100);
    EXPECT_NEAR(box.Velocity().x, 2.0f, 0.05f);
    effector.SetEnabled(false); // an ordinary floor again: friction stops the box
    Steps(100);
    EXPECT_NEAR(box.Velocity().x, 0.0f, 0.05f);
}
