/*
 * Checks two components that set an object's scale, one on press and the other on release, first
 * together and then apart. Both write a fixed size to all three axes and need nothing from each
 * other.
 */
#include "touch/vyx/VyxScaleBegin.h"

#include "VyxTouchFixture.h"

#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "touch/vyx/VyxScaleEnd.h"

using VyxScaleBeginTest = VyxTouchFixture;

TEST_F(VyxScaleBeginTest, APairPopsUpOnPressAndSettlesOnRelease)
{
    engine::GameObject& go = Touchable("button");
    go.AddComponent<VyxScaleBegin>().defScale = 1.2f;
    go.AddComponent<VyxScaleEnd>().defScale = 1.0f;
    // A start size unlike both set sizes shows that release goes to its own 1.0 and does not
    // restore 0.5.
    go.GetTransform().SetLocalScale({0.5f, 0.5f, 0.5f});

    Press();
    EXPECT_EQ(go.GetTransform().LocalScale(), glm::vec3(1.2f));
    Release();
    EXPECT_EQ(go.GetTransform().LocalScale(), glm::vec3(1.0f));
}

TEST_F(VyxScaleBeginTest, EachHalfKeepsToItsOwnEvent)
{
    engine::GameObject& begin = Touchable("begin");
    begin.AddComponent<VyxScaleBegin>();
    Press();
    EXPECT_EQ(begin.GetTransform().LocalScale(), glm::vec3(1.1f)) << "the default size";
    // Moves the scale off 1.1, so that a write on release would be noticed.
    begin.GetTransform().SetLocalScale(glm::vec3(1.0f));
    Release();
    EXPECT_EQ(begin.GetTransform().LocalScale(), glm::vec3(1.0f)) << "release leaves the begin half alone";
    engine::Destroy(begin);
    app->Frame();

    engine::GameObject& end = Touchable("end");
    end.AddComponent<VyxScaleEnd>();
    Press();
    EXPECT_EQ(end.GetTransform().LocalScale(), glm::vec3(1.0f)) << "press leaves the end half alone";
    Release();
    EXPECT_EQ(end.GetTransform().LocalScale(), glm::vec3(1.1f));
}
