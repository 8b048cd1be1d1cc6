/*
 * Checks the switch between a normal and a pressed object, with and without a return time. With
 * zero the pressed object stays until release; with a positive time it goes away once that time is
 * over, whether the finger has left or still holds.
 */
#include "touch/vyx/VyxObjectSwap.h"

#include "VyxTouchFixture.h"

#include "engine/object/GameObject.h"

using VyxObjectSwapTest = VyxTouchFixture;

namespace
{
VyxObjectSwap& MakeSwap(engine::GameObject& go, float returnTime)
{
    engine::GameObject& normal = engine::GameObject::Create("normal");
    engine::GameObject& pressed = engine::GameObject::Create("pressed");
    VyxObjectSwap& swap = go.AddComponent<VyxObjectSwap>();
    swap.normalObj = normal;
    swap.pressObj = pressed;
    swap.forceReturnTime = returnTime;
    // Sets the starting state by hand, since both objects must not show together before the first
    // press.
    swap.SwapObject(false);
    return swap;
}
} // namespace

TEST_F(VyxObjectSwapTest, WithoutReturnTimeThePressedObjectShowsWhilePressed)
{
    VyxObjectSwap& swap = MakeSwap(Touchable("toy"), 0.0f);
    EXPECT_TRUE(swap.normalObj->ActiveSelf());
    EXPECT_FALSE(swap.pressObj->ActiveSelf());
    Press();
    EXPECT_FALSE(swap.normalObj->ActiveSelf());
    EXPECT_TRUE(swap.pressObj->ActiveSelf());
    EXPECT_TRUE(swap.isChanged);
    Release();
    EXPECT_TRUE(swap.normalObj->ActiveSelf());
    EXPECT_FALSE(swap.pressObj->ActiveSelf());
    EXPECT_FALSE(swap.isChanged);
}

TEST_F(VyxObjectSwapTest, ThePressedLookLastsTheReturnTimeAfterAShortTap)
{
    VyxObjectSwap& swap = MakeSwap(Touchable("toy"), 0.5f);
    Press();
    for (int i = 0; i < 5; ++i)
        app->Frame(0.02f);
    Release(); // after 0.1 s
    float shownFor = 0.0f;
    // The time is counted from the release: counted from the press, only about 0.4 s would remain,
    // outside the tolerance of one frame. The limit of 2 s ends the loop if the look never
    // returns.
    while (swap.pressObj->ActiveSelf() && shownFor < 2.0f)
    {
        app->Frame(0.05f);
        shownFor += 0.05f;
    }
    EXPECT_NEAR(shownFor, 0.5f, 0.051f);
    EXPECT_TRUE(swap.normalObj->ActiveSelf());
    EXPECT_FALSE(swap.isChanged);
}

TEST_F(VyxObjectSwapTest, AHeldFingerEndsThePressedLookAfterTheReturnTime)
{
    VyxObjectSwap& swap = MakeSwap(Touchable("toy"), 0.5f);
    Press();
    // Twelve frames of 0.05 s make 0.6 s, just past the return time, with no release.
    for (int i = 0; i < 12; ++i)
        app->Frame(0.05f);
    EXPECT_FALSE(swap.pressObj->ActiveSelf());
    EXPECT_TRUE(swap.normalObj->ActiveSelf());
}
