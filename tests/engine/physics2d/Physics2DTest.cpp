/*
 * Checks the Physics2D queries: rays, points, circles and boxes against colliders placed at known
 * spots. Almost all of it runs without a single step, so queries must see colliders as soon as
 * they are created, moved or switched. Rays answer in order of distance and overlaps in order of
 * creation; the scenes create colliders in an order that tells the two apart. The last test covers
 * gravity and does step the world.
 */
#include "Physics2DFixture.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"

#include <limits>
#include <vector>

using namespace engine;

namespace
{
class Physics2DTest : public Physics2DFixture
{
protected:
    // A circle without a body, so it stays where it is put. It comes back as the base type, ready
    // to compare with query results.
    Collider2D& Static(const std::string& name, glm::vec2 position, float radius = 0.5f)
    {
        GameObject& go = Object(name, position);
        auto& circle = go.AddComponent<CircleCollider2D>();
        circle.SetRadius(radius);
        return circle;
    }
};
} // namespace

TEST_F(Physics2DTest, RayCastFindsTheFirstAndAllHitsInDistanceOrder)
{
    // Created before the nearer one, so a result in creation order would fail the test.
    Collider2D& far = Static("far", {6.0f, 0.0f});
    Collider2D& near = Static("near", {3.0f, 0.0f});
    Static("aside", {3.0f, 5.0f});

    // The direction has length 2, yet the distance is in world units: the circle's edge is at 3 -
    // 0.5 = 2.5, not at half of that.
    const RaycastHit2D first = Physics2D::Raycast({0.0f, 0.0f}, {2.0f, 0.0f});
    ASSERT_TRUE(first);
    EXPECT_EQ(first.collider, &near);
    EXPECT_NEAR(first.distance, 2.5f, 1e-4f);
    EXPECT_NEAR(first.point.x, 2.5f, 1e-4f);
    EXPECT_NEAR(first.normal.x, -1.0f, 1e-4f);

    const auto all = Physics2D::RaycastAll({0.0f, 0.0f}, {1.0f, 0.0f});
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].collider, &near);
    EXPECT_EQ(all[1].collider, &far);
    // With a limit of 4 the ray reaches the near edge at 2.5 but not the far one at 5.5.
    EXPECT_EQ(Physics2D::RaycastAll({0.0f, 0.0f}, {1.0f, 0.0f}, 4.0f).size(), 1u);
    EXPECT_FALSE(Physics2D::Raycast({0.0f, 0.0f}, {-1.0f, 0.0f}));
}

TEST_F(Physics2DTest, RayOfZeroDirectionFindsWhatContainsItsOrigin)
{
    Collider2D& big = Static("big", {0.0f, 0.0f}, 2.0f);
    Collider2D& small = Static("small", {0.5f, 0.0f}, 1.0f);
    small.SetIsTrigger(true);
    // The point (0.5, 0) lies in both circles. With no direction the length of 10 has no effect,
    // and both hits report distance 0.
    const auto hits = Physics2D::RaycastAll({0.5f, 0.0f}, {0.0f, 0.0f}, 10.0f);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider, &big); // creation order
    EXPECT_EQ(hits[1].collider, &small);
    EXPECT_EQ(hits[0].distance, 0.0f);
    EXPECT_EQ(Physics2D::Raycast({0.5f, 0.0f}, {0.0f, 0.0f}).collider, &big);
}

TEST_F(Physics2DTest, LayerMaskAndTriggerSwitchFilter)
{
    Collider2D& solid = Static("solid", {0.0f, 0.0f});
    Collider2D& trigger = Static("trigger", {0.0f, 0.0f});
    trigger.SetIsTrigger(true);
    Collider2D& masked = Static("masked", {0.0f, 0.0f});
    masked.GetGameObject().SetLayer(5);
    Collider2D& unpointed = Static("unpointed", {0.0f, 0.0f});
    // The default filter leaves this layer out; it is found just when the mask asks for ALL.
    unpointed.GetGameObject().SetLayer(LayerMask::IGNORE_RAYCAST_LAYER);

    EXPECT_EQ(Physics2D::OverlapPointAll({0.0f, 0.0f}), (std::vector<Collider2D*>{&solid, &trigger, &masked}));
    EXPECT_EQ(Physics2D::OverlapPointAll({0.0f, 0.0f}, {LayerMask::ALL}),
              (std::vector<Collider2D*>{&solid, &trigger, &masked, &unpointed}));
    EXPECT_EQ(Physics2D::OverlapPointAll({0.0f, 0.0f}, {1 << 5}), (std::vector<Collider2D*>{&masked}));
    // The second filter value turns triggers off for this one query, whatever the global switch
    // says.
    EXPECT_EQ(Physics2D::OverlapPointAll({0.0f, 0.0f}, {LayerMask::DEFAULT_RAYCAST_LAYERS, false}),
              (std::vector<Collider2D*>{&solid, &masked}));
    // Now the default filter drops triggers as well, leaving solid and masked.
    Physics2D::SetQueriesHitTriggers(false);
    EXPECT_EQ(Physics2D::OverlapPointAll({0.0f, 0.0f}).size(), 2u);
    EXPECT_EQ(Physics2D::Raycast({-5.0f, 0.0f}, {1.0f, 0.0f}, 10.0f, {1 << 0, true}).collider, &solid);
}

TEST_F(Physics2DTest, OverlapsComeInCreationOrder)
{
    Collider2D& c = Static("c", {1.0f, 0.0f});
    Collider2D& a = Static("a", {-1.0f, 0.0f});
    Collider2D& b = Static("b", {0.0f, 1.0f});
    Static("away", {10.0f, 0.0f});
    // The three circles come within 0.5 of the origin, inside the radius of 1; the last starts at
    // 9.5.
    EXPECT_EQ(Physics2D::OverlapCircleAll({0.0f, 0.0f}, 1.0f), (std::vector<Collider2D*>{&c, &a, &b}));
    EXPECT_EQ(Physics2D::OverlapCircle({0.0f, 0.0f}, 1.0f), &c);
    // The box covers x from -1.5 to 1.5 but y just from -0.1 to 0.1, while b starts at y = 0.5.
    EXPECT_EQ(Physics2D::OverlapBoxAll({0.0f, 0.0f}, {3.0f, 0.2f}, 0.0f), (std::vector<Collider2D*>{&c, &a}));
    // The angle is in degrees: turned upright, the box reaches b and misses the two at the sides.
    EXPECT_EQ(Physics2D::OverlapBoxAll({0.0f, 0.0f}, {3.0f, 0.2f}, 90.0f), (std::vector<Collider2D*>{&b}));
    // Degenerate query shapes are answered, not passed to Box2D.
    EXPECT_EQ(Physics2D::OverlapCircleAll({1.0f, 0.0f}, 0.0f), (std::vector<Collider2D*>{&c}));
    // A box of no height acts as a line from x = -1.5 to 1.5 and still finds what it crosses.
    EXPECT_EQ(Physics2D::OverlapBoxAll({0.0f, 0.0f}, {3.0f, 0.0f}, 0.0f), (std::vector<Collider2D*>{&c, &a}));
    // Values that are not finite give an empty result rather than an error.
    EXPECT_TRUE(Physics2D::OverlapCircleAll({0.0f, 0.0f}, std::numeric_limits<float>::quiet_NaN()).empty());
    EXPECT_TRUE(Physics2D::RaycastAll({0.0f, 0.0f}, {std::numeric_limits<float>::infinity(), 0.0f}).empty());
}

TEST_F(Physics2DTest, DisabledCollidersAreNotFoundAndMovedOnesAreFoundAtOnce)
{
    Collider2D& circle = Static("circle", {0.0f, 0.0f});
    circle.SetEnabled(false);
    EXPECT_EQ(Physics2D::OverlapPoint({0.0f, 0.0f}), nullptr);
    circle.SetEnabled(true);
    EXPECT_EQ(Physics2D::OverlapPoint({0.0f, 0.0f}), &circle);
    // No step follows, so the query itself has to take the new position into account.
    circle.GetTransform().SetPosition({4.0f, 0.0f, 0.0f});
    EXPECT_EQ(Physics2D::OverlapPoint({0.0f, 0.0f}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({4.0f, 0.0f}), &circle);
    // Asks this one collider instead of the world: 4.2 is 0.2 from its centre, within the radius
    // of 0.5.
    EXPECT_TRUE(circle.OverlapPoint({4.2f, 0.0f}));
    EXPECT_NEAR(circle.Bounds().width, 1.0f, 1e-4f);
}

TEST_F(Physics2DTest, GravityIsSettableAndStartsFromTheSettings)
{
    EXPECT_EQ(Physics2D::Gravity(), glm::vec2(0.0f, -9.81f));
    Rigidbody2D& ball = Ball("ball", {0.0f, 0.0f});
    Steps(5);
    // A sleeping body is not simulated, so without waking it the new gravity would go unnoticed.
    ball.Sleep();
    Physics2D::SetGravity({2.0f, 0.0f}); // wakes what was asleep
    Steps(1);
    // One step of sideways gravity: 2 * 0.02 = 0.04.
    EXPECT_NEAR(ball.Velocity().x, 0.04f, 1e-5f);
}
