/*
 * Draws one red square on black together with circular masks and checks, pixel by pixel, where the
 * square survives. Each test sets up masks and an interaction, then passes probe points to Shown,
 * which captures a frame and answers in the same order. The expected values follow from distances:
 * an unscaled mask has a radius of 50 pixels, and the square covers 120 to 280 across and 70 to
 * 230 up. The view maps 100 pixels to a unit, with the origin at pixel (200, 150).
 */
#include "MaskScene.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/SortingGroup.h"

#include <vector>

namespace
{

using engine::SpriteMaskInteraction;

const engine::Color RED{1, 0, 0, 1};
const engine::Color BLACK = engine::Color::Black();

class SpriteMaskTest : public RenderFixture
{
protected:
    void SetUp() override
    {
        RenderFixture::SetUp();
        UseBackend(std::make_unique<engine::SoftwareBackend>());
        // Added here for all tests, so a test that added another would draw the scene twice.
        AddCamera();
    }

    engine::SpriteRenderer& Square(SpriteMaskInteraction interaction)
    {
        auto& square = AddSprite("Square", RED, {200, 150}, {160, 160});
        square.maskInteraction = interaction;
        return square;
    }

    // Whether each pixel shows the square's red (true) or the black background (false).
    std::vector<bool> Shown(const std::vector<glm::ivec2>& pixels)
    {
        const auto picture = Capture();
        std::vector<bool> out;
        for (const glm::ivec2 p : pixels)
        {
            const engine::Color c = picture->GetPixel(p.x, p.y);
            // Accepts only the two pure colours, so a probe on a blended rim fails instead of
            // being rounded to an answer; keep probes clear of the circles' edges. EXPECT is used
            // because ASSERT cannot return from a function with a result.
            EXPECT_TRUE(Near(c, RED) || Near(c, BLACK)) << p.x << "," << p.y;
            out.push_back(Near(c, RED));
        }
        return out;
    }
};

// The centre, a point inside the circle's rim, one between the rim and the square's edge, and a corner.
const std::vector<glm::ivec2> PROBES{{200, 150}, {240, 150}, {200 - 40, 150 + 20}, {262, 150}, {270, 220}};

TEST_F(SpriteMaskTest, InteractionShowsInsideOutsideOrAll)
{
    struct Case
    {
        SpriteMaskInteraction interaction;
        std::vector<bool> shown;
    };
    // From the mask's centre the probes lie 0, 40, 45, 62 and 99 pixels away. The first three are
    // within the radius of 50 and the last two beyond it, though still on the square.
    const Case cases[] = {
        {SpriteMaskInteraction::VisibleInsideMask, {true, true, true, false, false}},
        {SpriteMaskInteraction::VisibleOutsideMask, {false, false, false, true, true}},
        {SpriteMaskInteraction::None, {true, true, true, true, true}},
    };
    MaskScene::AddMask({200, 150});
    auto& square = Square(SpriteMaskInteraction::None);
    for (const Case& c : cases)
    {
        square.maskInteraction = c.interaction;
        EXPECT_EQ(Shown(PROBES), c.shown) << static_cast<int>(c.interaction);
    }
}

TEST_F(SpriteMaskTest, AMaskGrowingOverFramesRevealsMore)
{
    auto& mask = MaskScene::AddMask({200, 150});
    Square(SpriteMaskInteraction::VisibleInsideMask);
    // These lie 0, 62 and 75 pixels from the mask's centre, so radius 50 reaches the first, 65 the
    // second and 80 the third.
    const std::vector<glm::ivec2> probes{{200, 150}, {262, 150}, {275, 150}};
    EXPECT_EQ(Shown(probes), (std::vector<bool>{true, false, false}));
    mask.GetTransform().SetLocalScale({1.3f, 1.3f, 1.0f}); // radius 65
    EXPECT_EQ(Shown(probes), (std::vector<bool>{true, true, false}));
    mask.GetTransform().SetLocalScale({1.6f, 1.6f, 1.0f}); // radius 80
    EXPECT_EQ(Shown(probes), (std::vector<bool>{true, true, true}));
    // The centre goes to pixel 50, and with the radius still 80 the circle ends at 130, short of
    // the first probe at 200.
    mask.GetTransform().SetPosition({-1.5f, 0.0f, 0.0f}); // moved off the square
    EXPECT_EQ(Shown(probes), (std::vector<bool>{false, false, false}));
}

TEST_F(SpriteMaskTest, TwoMasksAddTheirAreas)
{
    MaskScene::AddMask({150, 150}, "Left");
    MaskScene::AddMask({250, 150}, "Right");
    auto& square = Square(SpriteMaskInteraction::VisibleInsideMask);
    // The circles meet at x = 200, where the third probe sits. The fourth is about 71 pixels from
    // both centres, and the last is 65 above the left one.
    const std::vector<glm::ivec2> probes{{150, 150}, {250, 150}, {200, 150}, {200, 200}, {150, 215}};
    EXPECT_EQ(Shown(probes), (std::vector<bool>{true, true, true, false, false}));
    square.maskInteraction = SpriteMaskInteraction::VisibleOutsideMask;
    EXPECT_EQ(Shown(probes), (std::vector<bool>{false, false, false, true, true}));
}

TEST_F(SpriteMaskTest, OnlyMasksWhoseRangeHoldsTheSpriteAffectIt)
{
    auto& mask = MaskScene::AddMask({200, 150});
    mask.isCustomRangeActive = true;
    auto& square = Square(SpriteMaskInteraction::VisibleOutsideMask);
    struct Case
    {
        int back;
        int front;
        int order;
        bool masked;
    };
    // The back of the range is left out, its front kept.
    const Case cases[] = {{0, 5, 3, true}, {0, 5, 5, true}, {0, 5, 0, false}, {0, 5, 6, false}, {-3, -1, 0, false}};
    for (const Case& c : cases)
    {
        mask.backSortingOrder = c.back;
        mask.frontSortingOrder = c.front;
        square.sortingOrder = c.order;
        // The square shows outside masks only and the probe is the mask's centre, so it vanishes
        // exactly when the mask applies. For 0..5, orders 3 and 5 are masked, while 0 and 6 are
        // not.
        EXPECT_EQ(Shown({{200, 150}})[0], !c.masked) << c.back << ".." << c.front << " order " << c.order;
    }
    // A mask on another sorting layer's range: the sprite on Default is outside it.
    mask.backSortingLayerName = mask.frontSortingLayerName = "Front";
    // Wide enough to hold the sprite's order, so only the layer can keep the mask from applying.
    mask.backSortingOrder = -100;
    mask.frontSortingOrder = 100;
    square.maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    EXPECT_EQ(Shown({{200, 150}, {262, 150}}), (std::vector<bool>{false, false})); // no mask: nothing inside one
}

TEST_F(SpriteMaskTest, AMaskUnderASortingGroupMasksOnlyThatGroup)
{
    engine::GameObject& group = engine::GameObject::Create("Group");
    group.AddComponent<engine::SortingGroup>().sortingOrder = 2;
    auto& mask = MaskScene::AddMask({200, 150});
    mask.GetTransform().SetParent(&group.GetTransform());
    auto& square = Square(SpriteMaskInteraction::VisibleOutsideMask);
    square.GetTransform().SetParent(&group.GetTransform());
    // The second probe is 62 pixels from the centre, outside the circle, and shows that the square
    // itself is drawn.
    EXPECT_EQ(Shown({{200, 150}, {262, 150}}), (std::vector<bool>{false, true}));

    square.GetTransform().SetParent(nullptr); // outside the group the mask does not reach it
    EXPECT_EQ(Shown({{200, 150}, {262, 150}}), (std::vector<bool>{true, true}));
}

TEST_F(SpriteMaskTest, DarknessFarLargerThanTheScreenShowsATorchHole)
{
    auto& torch = MaskScene::AddMask({100, 100});
    auto& dark = AddSprite("Dark", RED, {200, 150}, {2, 2});
    // The sprite is 0.02 units a side, so these scales give 0.02 * 2000 = 40 and 0.02 * 1500 = 30
    // units.
    dark.GetTransform().SetLocalScale({2000.0f, 1500.0f, 1.0f}); // 40 by 30 units around the 4 by 3 view
    dark.maskInteraction = SpriteMaskInteraction::VisibleOutsideMask;
    // The probes 0 and 30 pixels from the torch are in the hole, the one at 60 is past the radius,
    // and the last two check that the dark reaches opposite screen corners.
    EXPECT_EQ(Shown({{100, 100}, {130, 100}, {160, 100}, {5, 5}, {395, 295}}),
              (std::vector<bool>{false, false, true, true, true}));
    torch.GetTransform().SetPosition({1.0f, 0.5f, 0.0f}); // follows the finger to pixel (300, 200)
    // The old spot must be dark again, and (300, 260) is 60 pixels above the new centre, just
    // outside the hole.
    EXPECT_EQ(Shown({{100, 100}, {300, 200}, {300, 260}}), (std::vector<bool>{true, false, true}));
}

} // namespace
