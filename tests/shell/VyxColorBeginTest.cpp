/*
 * Presses sprite pieces and compares their colour frame by frame with the fade that VyxColorBegin
 * should give. The pieces, the touches and the tool bar come from ShellTouchFixture, and a touch
 * runs a frame of its own, so a value read after it already includes one step of the fade. The
 * silhouette tests also change static state of ToolMenu, which a component reads at its start and
 * later hears about only through the tool bar.
 */
#include "shell/toolbar/VyxColorBegin.h"

#include "ShellTouchFixture.h"

#include "engine/object/Objects.h"
#include "engine/object/Transform.h"

namespace
{
class VyxColorBeginTest : public ShellTouchFixture
{
protected:
    // The fade is float arithmetic, so the three channels get a small tolerance. Alpha takes no
    // part in it and has to be exactly 1.
    static void ExpectGrey(const engine::SpriteRenderer& renderer, float level, const char* when)
    {
        EXPECT_NEAR(renderer.color.r, level, 1e-4f) << when;
        EXPECT_NEAR(renderer.color.g, level, 1e-4f) << when;
        EXPECT_NEAR(renderer.color.b, level, 1e-4f) << when;
        EXPECT_EQ(renderer.color.a, 1.0f) << when;
    }
};
} // namespace

TEST_F(VyxColorBeginTest, APressTintsGreyAndTheTintFadesBackInTheReturnTime)
{
    engine::GameObject& go = Piece("piece");
    go.AddComponent<VyxColorBegin>();
    go.SetActive(true);
    const auto& renderer = *go.GetComponent<engine::SpriteRenderer>();
    app->Frame();

    // The press frame already runs one 0.05 s step of the return.
    Touch(engine::TouchAction::Down);
    // The press colour is 0.5 grey and the return takes 0.2 s, so a frame of 0.05 s covers a
    // quarter of the way to white: 0.5 + 0.5 * 0.25 = 0.625, then 0.75, 0.875 and 1.
    ExpectGrey(renderer, 0.625f, "0.05 s after the press");
    app->Frame();
    ExpectGrey(renderer, 0.75f, "0.1 s after the press");
    Touch(engine::TouchAction::Up);
    ExpectGrey(renderer, 0.875f, "release changes nothing");
    app->Frame();
    EXPECT_EQ(renderer.color, engine::Color::White()) << "at rest after 0.2 s";
    // Further frames show that the fade stops at white and does not run past it.
    Frames(3);
    EXPECT_EQ(renderer.color, engine::Color::White());
}

TEST_F(VyxColorBeginTest, TargetsAreTheOwnRendererOrEveryOneBelowAndSetColorRetints)
{
    engine::GameObject& go = Piece("piece");
    engine::GameObject& arm = engine::GameObject::Create("arm");
    arm.GetTransform().SetParent(&go.GetTransform(), false);
    arm.SetActive(false);
    auto& armRenderer = arm.AddComponent<engine::SpriteRenderer>();
    VyxColorBegin& color = go.AddComponent<VyxColorBegin>();
    color.autoAddChildSR = true;
    go.SetActive(true);
    EXPECT_EQ(color.tgtSRList.size(), 3u) << "own renderer, then all below it again, inactive ones included";

    color.SetColor({1.0f, 0.8f, 0.8f, 1.0f}, {0.2f, 0.0f, 0.0f, 1.0f});
    EXPECT_EQ(armRenderer.color, engine::Color(1.0f, 0.8f, 0.8f, 1.0f));
    Touch(engine::TouchAction::Down);
    // The first colour is the resting tint and the second the pressed one. A quarter of the way
    // from 0.2 back to 1.0 gives 0.4.
    EXPECT_NEAR(armRenderer.color.r, 0.2f + 0.8f * 0.25f, 1e-4f);

    color.autoAddChildSR = false;
    // Collecting empties the list first, so with the flag off nothing is left, and with it on the
    // two renderers are found afresh without piling up on the old three.
    color.ResetAddChild();
    EXPECT_TRUE(color.tgtSRList.empty());
    color.autoAddChildSR = true;
    color.ResetAddChild();
    EXPECT_EQ(color.tgtSRList.size(), 2u) << "collected once, without the own renderer first";
}

TEST_F(VyxColorBeginTest, SilhouetteModeFollowsTheColourButton)
{
    ToolMenu& menu = ToolBar();
    ToolMenu::ColorSilhouette = true;
    engine::GameObject& go = Piece("piece");
    go.AddComponent<VyxColorBegin>().enableSilhouette = true;
    engine::GameObject& plain = Piece("plain");
    plain.AddComponent<VyxColorBegin>();
    go.SetActive(true);
    plain.SetActive(true);
    const auto& renderer = *go.GetComponent<engine::SpriteRenderer>();
    app->Frame();
    EXPECT_EQ(renderer.color, engine::Color::Black()) << "black at rest";
    EXPECT_EQ(plain.GetComponent<engine::SpriteRenderer>()->color, engine::Color::White()) << "only when enabled";

    Touch(engine::TouchAction::Down);
    // The fade now ends at black: 0.5 * 0.75 = 0.375 after the first step. The release frame
    // brings it to 0.25 and two more reach zero.
    ExpectGrey(renderer, 0.375f, "a grey flash fading to black");
    Touch(engine::TouchAction::Up);
    Frames(3);
    EXPECT_EQ(renderer.color, engine::Color::Black());

    // A card that retints its piece while the silhouette is on keeps it black and gets its tint back after.
    const engine::Color tint(0.2f, 0.6f, 1.0f, 1.0f);
    go.GetComponent<VyxColorBegin>()->SetColor(tint, {0.5f, 0.5f, 0.5f, 1.0f});
    EXPECT_EQ(renderer.color, engine::Color::Black()) << "the card's tint under the silhouette";

    menu.OnClickColorButton();
    EXPECT_FALSE(ToolMenu::ColorSilhouette);
    EXPECT_EQ(renderer.color, tint) << "the saved resting tint at once";
    menu.OnClickColorButton();
    EXPECT_EQ(renderer.color, engine::Color::Black());

    engine::Destroy(go);
    // The destroyed piece is gone once a frame has run; the click after it would reach a handler
    // left behind.
    app->Frame();
    menu.OnClickColorButton();
    // The plain piece is still alive here, so the empty list also shows that a component without
    // the silhouette keeps no handler.
    EXPECT_TRUE(menu.postMenuHandlerMap[ToolMenu::ToolTypeFlag::Color].empty()) << "removed when destroyed";
}

TEST_F(VyxColorBeginTest, WithoutAToolBarTheSettingIsAppliedOnceAtStart)
{
    ToolMenu::ColorSilhouette = true;
    engine::GameObject& go = Piece("piece");
    VyxColorBegin& color = go.AddComponent<VyxColorBegin>();
    color.enableSilhouette = true;
    go.SetActive(true);
    app->Frame();
    EXPECT_FALSE(color.toolMenu);
    EXPECT_EQ(go.GetComponent<engine::SpriteRenderer>()->color, engine::Color::Black());
    // The static flag alone changes nothing on a running piece, because without a tool bar no
    // handler is called.
    ToolMenu::ColorSilhouette = false;
    Frames(2);
    EXPECT_EQ(go.GetComponent<engine::SpriteRenderer>()->color, engine::Color::Black()) << "nobody tells it";
}
