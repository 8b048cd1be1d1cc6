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
    int hp = 3;
    std::vector<float> speeds;
    static void DescribeRecord(engine::RecordBuilder<Stats>& r)
    {
        r.Field("hp", &Stats::hp).Field("speeds", &Stats::speeds);
    }
};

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
    Linked& handLink = hand->AddComponent<Linked>();
    engine::GameObject& handRef = proto.AddChild(std::move(hand));
    Linked& root = proto.AddComponent<Linked>();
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

    engine::GameObject& local = engine::Instantiate(proto, &parent.GetTransform(), false);
    EXPECT_EQ(local.GetTransform().Position(), glm::vec3(11, 1, 0));
    engine::GameObject& world = engine::Instantiate(proto, &parent.GetTransform(), true);
    EXPECT_EQ(world.GetTransform().Position(), glm::vec3(1, 1, 0));
    EXPECT_EQ(world.Parent(), &parent);
}
