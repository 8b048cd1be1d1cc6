/*
 * Checks the line that VyxLineDrawer draws under a finger: when it starts, when it gains a vertex
 * and when it disappears. Board builds a large touchable surface with a line renderer on a child,
 * and the tests count the renderer's vertices after each injected move. The positions matter as
 * much as the count, because spacing is measured from the last vertex added and not from the
 * finger's previous place.
 */
#include "touch/vyx/VyxLineDrawer.h"

#include "VyxTouchFixture.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/LineRenderer.h"

#include <glm/gtc/epsilon.hpp>

namespace
{
class VyxLineDrawerTest : public VyxTouchFixture
{
protected:
    // A board the finger stays on, with the line on a child.
    engine::LineRenderer& Board()
    {
        // The collider covers x from -1.5 to 1.5 and y from -1.25 to 1.25, so every point used
        // below stays on the board. Nothing here hands the line to the drawer; it has to find the
        // renderer on the child itself.
        engine::GameObject& board = engine::GameObject::Create("board");
        board.AddComponent<engine::BoxCollider2D>().SetSize({3.0f, 2.5f});
        board.AddComponent<VyxElement>();
        board.AddComponent<VyxLineDrawer>();
        engine::GameObject& ink = engine::GameObject::Create("ink");
        ink.GetTransform().SetParent(&board.GetTransform(), false);
        engine::LineRenderer& line = ink.AddComponent<engine::LineRenderer>();
        // Gives the new components a frame before the first touch arrives.
        app->Frame();
        return line;
    }
    void MoveTo(glm::vec2 world) { Touch(engine::TouchAction::Move, world); }
};

// Compares x and y only and lets z be anything. The tolerance of 0.001 absorbs the rounding of the
// trip from world to pixels and back.
bool Near(glm::vec3 a, glm::vec2 b)
{
    return glm::all(glm::epsilonEqual(glm::vec2(a), b, 1e-3f));
}
} // namespace

TEST_F(VyxLineDrawerTest, AddsAVertexOnlyAfterTheFingerHasMovedFarEnough)
{
    engine::LineRenderer& line = Board();
    Touch(engine::TouchAction::Down, {-1.0f, 0.0f});
    ASSERT_EQ(line.PositionCount(), 1);
    EXPECT_TRUE(Near(line.GetPosition(0), {-1.0f, 0.0f}));

    MoveTo({-0.8f, 0.0f}); // 0.2: past the drag threshold and the vertex spacing
    ASSERT_EQ(line.PositionCount(), 2);
    EXPECT_TRUE(Near(line.GetPosition(1), {-0.8f, 0.0f}));
    // Neither this move nor the next adds a vertex, and neither shifts the reference point, which
    // stays at x = -0.8.
    MoveTo({-0.75f, 0.0f});
    MoveTo({-0.72f, 0.0f});
    EXPECT_EQ(line.PositionCount(), 2) << "0.05 and 0.08 from the last vertex";
    // The step itself is just 0.04, but from the vertex at -0.8 it adds up to 0.12, which is
    // enough.
    MoveTo({-0.68f, 0.0f});
    ASSERT_EQ(line.PositionCount(), 3) << "0.12 from the last vertex";
    EXPECT_TRUE(Near(line.GetPosition(2), {-0.68f, 0.0f}));
    // Straight up by 0.2 with x unchanged, so a test on x alone would miss it.
    MoveTo({-0.68f, 0.2f});
    EXPECT_EQ(line.PositionCount(), 4) << "any direction counts";

    Touch(engine::TouchAction::Up, {-0.68f, 0.2f});
    EXPECT_EQ(line.PositionCount(), 0) << "the line goes with the finger";
    Touch(engine::TouchAction::Down, {0.5f, 0.5f});
    ASSERT_EQ(line.PositionCount(), 1) << "a new press starts a new line";
    EXPECT_TRUE(Near(line.GetPosition(0), {0.5f, 0.5f}));
}

// The object has no line renderer at all. A press, a move and a release must pass with the
// drawer's line still unset and its index still 0.
TEST_F(VyxLineDrawerTest, WithoutALineTouchesDoNothing)
{
    engine::GameObject& bare = Touchable("bare");
    VyxLineDrawer& drawer = bare.AddComponent<VyxLineDrawer>();
    app->Frame();
    Press();
    Touch(engine::TouchAction::Move, {0.3f, 0.0f});
    Release();
    EXPECT_FALSE(drawer.line);
    EXPECT_EQ(drawer.curIndex, 0);
}
