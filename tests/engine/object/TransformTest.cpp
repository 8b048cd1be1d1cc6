/*
 * Checks how a Transform converts between stored and derived values: Euler angles and quaternions,
 * local and world placement, and the order of children under a parent. The angle tests need just a
 * bare GameObject or a static function, while the hierarchy tests first build an Application,
 * because GameObject::Create places objects in its active scene. The expected numbers are small
 * enough to follow by hand.
 */
#include "engine/object/Transform.h"

#include "engine/object/GameObject.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::GameObject;
using engine::Transform;

namespace
{

// Compares each axis by itself, so a failure names the one that is off. The angle test passes a
// wider tolerance, since its values go through a quaternion and back.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

} // namespace

// Angles are stored as a rotation, so what is read is the equivalent in the half-open range from 0
// to 360: -10 comes back as 350, 370 as 10, and 360 as 0.
TEST(Transform, EulerAnglesReadBackInZeroTo360)
{
    struct Case
    {
        glm::vec3 written;
        glm::vec3 read;
    };
    const Case cases[] = {
        {{0, 0, -10}, {0, 0, 350}},       {{0, 0, 370}, {0, 0, 10}},  {{0, -90, 0}, {0, 270, 0}},
        {{30, 45, 60}, {30, 45, 60}},     {{-30, 0, 0}, {330, 0, 0}}, {{0, 0, 360}, {0, 0, 0}},
        {{10, 200, 300}, {10, 200, 300}},
    };
    GameObject object("o");
    Transform& t = object.GetTransform();
    for (const Case& c : cases)
    {
        t.SetLocalEulerAngles(c.written);
        const glm::vec3 e = t.LocalEulerAngles();
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_GE(e[i], 0.0f);
            EXPECT_LT(e[i], 360.0f);
        }
        ExpectNear(e, c.read, 1e-2f);
    }
}

TEST(Transform, RotationOrderIsZThenXThenY)
{
    // Turning 90 about z first takes +x to +y; then 90 about x takes +y to +z.
    const glm::quat q = Transform::EulerToQuat({90, 0, 90});
    ExpectNear(q * glm::vec3(1, 0, 0), {0, 0, 1});
}

// A point is scaled, then turned, then moved: (1,0,0) becomes (2,0,0), then (0,2,0), then
// (10,2,0).
TEST(Transform, WorldAndLocalThroughAHierarchy)
{
    engine::Application app;
    GameObject& parent = GameObject::Create("parent");
    GameObject& child = GameObject::Create("child", &parent.GetTransform());
    Transform& p = parent.GetTransform();
    Transform& c = child.GetTransform();
    p.SetLocalPosition({10, 0, 0});
    p.SetLocalEulerAngles({0, 0, 90});
    p.SetLocalScale({2, 2, 1});
    c.SetLocalPosition({1, 0, 0});
    ExpectNear(c.Position(), {10, 2, 0});
    ExpectNear(p.InverseTransformPoint({10, 2, 0}), {1, 0, 0});
    // A direction is turned but neither scaled nor moved, so its length stays 1.
    ExpectNear(p.TransformDirection({1, 0, 0}), {0, 1, 0});
    // The way back: (8,0,0) minus the parent's position is (-2,0,0), turned by -90 it is (0,2,0),
    // and divided by the scale (0,1,0).
    c.SetPosition({8, 0, 0});
    ExpectNear(c.LocalPosition(), {0, 1, 0});

    // Leaving the parent with the world placement kept makes the child take over the parent's
    // scale of 2 as its own.
    c.SetParent(nullptr, true);
    ExpectNear(c.Position(), {8, 0, 0});
    ExpectNear(c.LossyScale(), {2, 2, 1});
    c.SetParent(&p, false);
    ExpectNear(c.LocalPosition(), {8, 0, 0}); // without keeping the world placement the local one stays
}

// Dividing by a scale of 0 would give an infinite z, so that axis reads 0 while the others still
// convert: (3-1)/2 is 1 and (6-2)/4 is 1.
TEST(Transform, ZeroZScaleDoesNotBreakWorldToLocal)
{
    engine::Application app;
    GameObject& parent = GameObject::Create("flat");
    Transform& p = parent.GetTransform();
    p.SetLocalPosition({1, 2, 0});
    p.SetLocalScale({2, 4, 0});
    const glm::vec3 local = p.InverseTransformPoint({3, 6, 5});
    ExpectNear(local, {1, 1, 0});
    EXPECT_TRUE(std::isfinite(local.z));
    GameObject& child = GameObject::Create("onFlat", &p);
    child.GetTransform().SetPosition({5, 2, 0});
    ExpectNear(child.GetTransform().LocalPosition(), {2, 0, 0});
}

// The refused call leaves both parent links as they were; a cycle would make any walk up the
// hierarchy endless.
TEST(Transform, ParentingUnderOwnDescendantIsRefused)
{
    engine::Application app;
    engine::CaptureLog log;
    GameObject& a = GameObject::Create("a");
    GameObject& b = GameObject::Create("b", &a.GetTransform());
    a.GetTransform().SetParent(&b.GetTransform());
    EXPECT_EQ(a.Parent(), nullptr);
    EXPECT_EQ(b.Parent(), &a);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "under its own descendant"));
}

TEST(Transform, SiblingOrder)
{
    engine::Application app;
    GameObject& root = GameObject::Create("root");
    for (const char* name : {"x", "y", "z"})
        GameObject::Create(name, &root.GetTransform());
    // Turns x, y, z into z, x, y. The later index 5 exceeds the three children and puts z at the
    // end.
    root.Child(2)->GetTransform().SetAsFirstSibling();
    EXPECT_EQ(root.Child(0)->Name(), "z");
    EXPECT_EQ(root.Child(1)->Name(), "x");
    EXPECT_EQ(root.Child(0)->GetTransform().GetSiblingIndex(), 0u);
    root.Child(0)->GetTransform().SetSiblingIndex(5);
    EXPECT_EQ(root.Child(2)->Name(), "z");
}
