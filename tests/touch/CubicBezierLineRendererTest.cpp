/*
 * Checks a line drawn along a cubic Bezier curve whose four points are the transforms of other
 * objects. The curve is sampled again each frame into vertList and copied to the LineRenderer
 * where there is one. Sample i of n is taken at t = i / n, so the end point itself is never
 * reached.
 */
#include "touch/motion/CubicBezierLineRenderer.h"

#include "TouchSceneFixture.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/runtime/Log.h"

#include <array>

namespace
{
class CubicBezierLineRendererTest : public TouchSceneFixture
{
protected:
    // Start, first control, second control, end.
    std::array<engine::Transform*, 4> Points(std::array<glm::vec3, 4> at)
    {
        // The objects belong to the scene; the array only points at their transforms, which lets a
        // test move them later.
        std::array<engine::Transform*, 4> out{};
        for (std::size_t i = 0; i < 4; ++i)
        {
            out[i] = &engine::GameObject::Create("point").GetTransform();
            out[i]->SetPosition(at[i]);
        }
        return out;
    }
    static void Bind(CubicBezierLineRenderer& curve, const std::array<engine::Transform*, 4>& points)
    {
        curve.sPosObj = points[0];
        curve.subVert1 = points[1];
        curve.subVert2 = points[2];
        curve.ePosObj = points[3];
    }
};
} // namespace

TEST_F(CubicBezierLineRendererTest, DrawsTheCurveAndStopsOneStepShortOfTheEnd)
{
    engine::GameObject& go = engine::GameObject::Create("rope");
    // LineVertNum has to be set before activation, because the renderer's position count is
    // expected to be right before any frame has run.
    go.SetActive(false);
    auto& line = go.AddComponent<engine::LineRenderer>();
    auto& curve = go.AddComponent<CubicBezierLineRenderer>();
    curve.LineVertNum = 4;
    go.SetActive(true);
    EXPECT_EQ(line.PositionCount(), 4);
    // All points have z = 5, so the zeros expected below show that depth is dropped, not merely
    // copied.
    const auto points = Points({glm::vec3(0, 0, 5), glm::vec3(0, 4, 5), glm::vec3(4, 4, 5), glm::vec3(4, 0, 5)});
    Bind(curve, points);
    app->Frame();
    // t = 0, 1/4, 1/2, 3/4 on the arch from (0, 0) to (4, 0); z is always 0.
    const glm::vec3 expected[] = {{0.0f, 0.0f, 0.0f}, {0.625f, 2.25f, 0.0f}, {2.0f, 3.0f, 0.0f}, {3.375f, 2.25f, 0.0f}};
    ASSERT_EQ(line.PositionCount(), 4);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_NEAR(line.GetPosition(i).x, expected[i].x, 1e-5f) << i;
        EXPECT_NEAR(line.GetPosition(i).y, expected[i].y, 1e-5f) << i;
        EXPECT_EQ(line.GetPosition(i).z, 0.0f) << i;
        EXPECT_EQ(curve.vertList[static_cast<std::size_t>(i)], line.GetPosition(i));
    }
    points[3]->SetPosition({8.0f, 0.0f, 0.0f});
    app->Frame();
    // At t = 1/2 the weights are 1/8, 3/8, 3/8, 1/8. Moving the end from x = 4 to x = 8 gives 1.5
    // + 1 = 2.5.
    EXPECT_NEAR(line.GetPosition(2).x, 2.5f, 1e-5f) << "the curve follows its points every frame";
}

TEST_F(CubicBezierLineRendererTest, MissingPartsLogOnceAndTheCurveIsStillComputed)
{
    engine::CaptureLog log;
    auto& curve = engine::GameObject::Create("rope").AddComponent<CubicBezierLineRenderer>();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "CubicBezierLineRenderer: rope has no line renderer"));
    Frames(2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "CubicBezierLineRenderer: rope needs sPosObj"));
    // One warning for the renderer and one for the points, although two frames have run.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
    Bind(curve, Points({glm::vec3(0), glm::vec3(1), glm::vec3(2), glm::vec3(3)}));
    app->Frame();
    ASSERT_EQ(curve.vertList.size(), 50u);
    // Sample 25 of 50 is t = 1/2, and evenly spaced control points make x = 3t = 1.5.
    EXPECT_NEAR(curve.vertList[25].x, 1.5f, 1e-5f);
}
