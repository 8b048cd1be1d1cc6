/*
 * Checks that Instantiate copies a whole object tree with its component values, redirects
 * references inside the template to the copy, and places the result by local, world or explicit
 * pose. Linked carries the references and values to compare, while PoseProbe records the pose that
 * Awake sees. Each test creates an Application first, then builds a template, copies it and
 * inspects the copy.
 */
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

struct Stats
{
    // The default differs from the 9 set in the test, so a copy that skipped this field would
    // show.
    int hp = 3;
    std::vector<float> speeds;
    static void DescribeRecord(engine::RecordBuilder<Stats>& r)
    {
        r.Field("hp", &Stats::hp).Field("speeds", &Stats::speeds);
    }
};

// Holds one reference to an object, one to a component, a nested record and a string, so that a
// single copy exercises each kind of field.
class Linked : public engine::Behaviour
{
    ENGINE_TYPE(Linked, engine::Behaviour)
public:
    engine::Ref<engine::GameObject> other;
    engine::Ref<Linked> peer;
    Stats stats;
    std::string label = "none";
};
ENGINE_DEFINE_TYPE(Linked)
void Linked::Describe(engine::TypeBuilder<Linked>& type)
{
    type.Field("other", &Linked::other)
        .Field("peer", &Linked::peer)
        .Field("stats", &Linked::stats)
        .Field("label", &Linked::label);
}

} // namespace

TEST(Instantiate, CopyIsIndependentAndInnerReferencesPointIntoIt)
{
    engine::Application app;
    engine::GameObject outside("outside");
    engine::GameObject proto("proto");
    auto hand = std::make_unique<engine::GameObject>("hand");
    // Moving the unique_ptr below hands over ownership but does not move the object, so handLink
    // stays valid.
    Linked& handLink = hand->AddComponent<Linked>();
    engine::GameObject& handRef = proto.AddChild(std::move(hand));
    Linked& root = proto.AddComponent<Linked>();
    // root points down into its own template while the hand points outside it, which gives one
    // reference to redirect and one to leave alone.
    root.other = &handRef;
    root.peer = &handLink;
    root.stats.hp = 9;
    root.stats.speeds = {1.5f};
    root.label = "proto";
    handLink.other = &outside;
    proto.GetTransform().SetLocalPosition({4, 5, 0});

    engine::GameObject& copy = engine::Instantiate(proto);
    Linked* copyRoot = copy.GetComponent<Linked>();
    ASSERT_NE(copyRoot, nullptr);
    engine::GameObject* copyHand = copy.FindChild("hand");
    ASSERT_NE(copyHand, nullptr);
    EXPECT_EQ(copyRoot->other.Get(), copyHand) << "a reference inside the template points into the copy";
    EXPECT_EQ(copyRoot->peer.Get(), copyHand->GetComponent<Linked>());
    EXPECT_EQ(copyHand->GetComponent<Linked>()->other.Get(), &outside) << "a reference outside stays";
    EXPECT_EQ(copyRoot->stats.hp, 9);
    EXPECT_EQ(copyRoot->label, "proto");
    EXPECT_EQ(copy.GetTransform().Position(), glm::vec3(4, 5, 0));

    // The copy now has two speeds. A shared vector would give the template two as well, where one
    // is expected.
    copyRoot->stats.speeds.push_back(2.0f);
    copyRoot->label = "changed";
    EXPECT_EQ(root.stats.speeds.size(), 1u);
    EXPECT_EQ(root.label, "proto");
}

TEST(Instantiate, UnderAParentKeepingWorldOrLocalPlacement)
{
    engine::Application app;
    engine::GameObject& parent = engine::GameObject::Create("parent");
    parent.GetTransform().SetLocalPosition({10, 0, 0});
    engine::GameObject& proto = engine::GameObject::Create("proto");
    proto.GetTransform().SetLocalPosition({1, 1, 0});

    // false keeps the local position (1, 1, 0), which under a parent at x = 10 comes out at (11,
    // 1, 0) in the world.
    engine::GameObject& local = engine::Instantiate(proto, &parent.GetTransform(), false);
    EXPECT_EQ(local.GetTransform().Position(), glm::vec3(11, 1, 0));
    // true keeps the world position (1, 1, 0), so the local one has to become (-9, 1, 0).
    engine::GameObject& world = engine::Instantiate(proto, &parent.GetTransform(), true);
    EXPECT_EQ(world.GetTransform().Position(), glm::vec3(1, 1, 0));
    EXPECT_EQ(world.Parent(), &parent);
}

namespace
{

// Notes where it stands when it is created.
class PoseProbe : public engine::Behaviour
{
    ENGINE_TYPE(PoseProbe, engine::Behaviour)
public:
    glm::vec3 createdAt{0.0f};
    // Zero is no direction, so a probe whose Awake never ran fails the facing checks.
    glm::vec3 createdFacing{0.0f};
    void Awake() override
    {
        createdAt = GetTransform().Position();
        createdFacing = GetTransform().Right();
    }
};
ENGINE_DEFINE_TYPE(PoseProbe)
void PoseProbe::Describe(engine::TypeBuilder<PoseProbe>&) {}

// Rotations leave small rounding errors in the floats, so exact comparison would not do.
void ExpectNear(glm::vec3 actual, glm::vec3 expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

} // namespace

TEST(Instantiate, AtAPoseTheCreationCallbackAlreadySeesIt)
{
    engine::Application app;
    engine::GameObject proto("fx");
    proto.AddComponent<PoseProbe>();
    proto.GetTransform().SetLocalPosition({9, 9, 0});
    proto.GetTransform().SetLocalScale({2, 2, 1});
    // A quarter turn about z takes the right axis (1, 0, 0) to (0, 1, 0), which the probe must
    // report.
    const glm::quat quarter = engine::Transform::EulerToQuat({0, 0, 90});

    // The given position replaces the template's own (9, 9, 0), while its scale is kept.
    engine::GameObject& root = engine::Instantiate(proto, {1, 2, 0}, quarter);
    const PoseProbe& atRoot = *root.GetComponent<PoseProbe>();
    ExpectNear(atRoot.createdAt, {1, 2, 0});
    ExpectNear(atRoot.createdFacing, {0, 1, 0});
    ExpectNear(root.GetTransform().LocalScale(), {2, 2, 1});
    EXPECT_EQ(root.Name(), "fx(Clone)");
    EXPECT_EQ(root.Parent(), nullptr);

    engine::GameObject& holder = engine::GameObject::Create("holder");
    holder.GetTransform().SetLocalPosition({10, 0, 0});
    holder.GetTransform().SetLocalRotation(quarter);
    holder.GetTransform().SetLocalScale({2, 2, 2});
    // glm::quat takes w first, so this is no rotation. To stand at (1, 2, 0) under a holder that
    // is moved, turned and doubled, the child needs the local position (1, 4.5, 0): doubled (2,
    // 9), turned (-9, 2), moved (1, 2).
    engine::GameObject& child = engine::Instantiate(proto, {1, 2, 0}, glm::quat(1, 0, 0, 0), &holder.GetTransform());
    const PoseProbe& underHolder = *child.GetComponent<PoseProbe>();
    EXPECT_EQ(child.Parent(), &holder);
    ExpectNear(underHolder.createdAt, {1, 2, 0}); // the world position, whatever the parent's placement
    ExpectNear(underHolder.createdFacing, {1, 0, 0});
    ExpectNear(child.GetTransform().LocalScale(), {2, 2, 1}); // the template's own scale, under the parent's
}
