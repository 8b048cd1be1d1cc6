/*
 * Checks which object of a list is active after the first frame and after taps, in cyclic and
 * random mode, and that a throw does not count as a tap. MakeSequence fills the list, the first
 * frame picks the starting object, and Shown turns the active objects into a string that the tests
 * compare.
 */
#include "touch/vyx/VyxObjectSequence.h"

#include "VyxTouchFixture.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics2d/Rigidbody2D.h"

#include <vector>

namespace
{
class VyxObjectSequenceTest : public VyxTouchFixture
{
protected:
    VyxObjectSequence& MakeSequence(int count, bool random)
    {
        engine::GameObject& go = Touchable("toy");
        VyxObjectSequence& sequence = go.AddComponent<VyxObjectSequence>();
        for (int i = 0; i < count; ++i)
            sequence.objList.push_back(engine::GameObject::Create("o" + std::to_string(i)));
        sequence.showRandom = random;
        return sequence;
    }
    // Joins the names of the active objects, so two objects shown at once would give a longer
    // string such as "o0o1" and fail the comparison.
    static std::string Shown(const VyxObjectSequence& sequence)
    {
        std::string shown;
        for (const auto& object : sequence.objList)
            if (object->ActiveSelf())
                shown += object->Name();
        return shown;
    }
};
} // namespace

TEST_F(VyxObjectSequenceTest, StartsWithOneRandomObjectAndTapsCycle)
{
    // A draw of 0.5 over three objects gives 0.5 * 3 = 1.5, so index 1 is the start.
    engine::Random::Replace(std::make_unique<engine::ScriptedRandom>(std::vector<double>{0.5}));
    VyxObjectSequence& sequence = MakeSequence(3, false);
    app->Frame();
    EXPECT_EQ(Shown(sequence), "o1");
    EXPECT_EQ(sequence.curObj.Get(), sequence.objList[1].Get());
    std::vector<std::string> shown;
    for (int i = 0; i < 3; ++i)
    {
        Tap();
        shown.push_back(Shown(sequence));
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"o2", "o0", "o1"}));
}

TEST_F(VyxObjectSequenceTest, RandomModeAlternatesTwoObjects)
{
    VyxObjectSequence& sequence = MakeSequence(2, true);
    app->Frame();
    std::string last = Shown(sequence);
    // Two characters are one name, so exactly one object is active.
    ASSERT_EQ(last.size(), 2u);
    for (int i = 0; i < 4; ++i)
    {
        Tap();
        const std::string now = Shown(sequence);
        EXPECT_NE(now, last);
        EXPECT_EQ(now.size(), 2u);
        EXPECT_EQ(sequence.curObj->Name(), now);
        last = now;
    }
}

TEST_F(VyxObjectSequenceTest, AThrowDoesNotSwitch)
{
    VyxObjectSequence& sequence = MakeSequence(2, false);
    engine::Rigidbody2D& body = sequence.GetGameObject().AddComponent<engine::Rigidbody2D>();
    body.SetGravityScale(0.0f);
    app->Frame();
    const std::string first = Shown(sequence);
    Press();
    // The speed is set while the finger is down, so that the release sees a fast body and marks
    // the gesture as moved.
    body.SetVelocity({3.0f, 0.0f});
    Touch(engine::TouchAction::Move, {0.3f, 0.0f});
    Touch(engine::TouchAction::Up, {0.3f, 0.0f});
    EXPECT_TRUE(sequence.isMoved);
    EXPECT_EQ(Shown(sequence), first);

    // A slow drag is still a tap.
    body.SetVelocity({0.0f, 0.0f});
    // The throw may have carried the toy away, and the next press needs it back at the origin.
    body.GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
    app->Frame();
    Press();
    Touch(engine::TouchAction::Move, {0.2f, 0.0f});
    Touch(engine::TouchAction::Up, {0.2f, 0.0f});
    EXPECT_FALSE(sequence.isMoved);
    EXPECT_NE(Shown(sequence), first);
}

TEST_F(VyxObjectSequenceTest, AnEmptyListOrOneObjectIsHarmless)
{
    VyxObjectSequence& empty = MakeSequence(0, false);
    app->Frame();
    Tap();
    EXPECT_EQ(empty.curObj.Get(), nullptr);
    empty.showRandom = true;
    empty.SwitchObj();

    empty.objList.push_back(engine::GameObject::Create("only"));
    empty.curObj = empty.objList[0];
    // Random mode is still on, and a list of one holds no different object to draw. The call must
    // return and leave that object shown.
    empty.SwitchObj();
    EXPECT_TRUE(empty.objList[0]->ActiveSelf());
}
