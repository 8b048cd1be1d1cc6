/*
 * Checks that colliders put sound shapes into the physics world, keep unsound ones out, and
 * rebuild them when scale, material or layer changes. Tests place bodies with the fixture's
 * helpers, run a number of steps, and then read results through point queries, resting heights and
 * recorded contacts. Changes take effect during a step, so each one is followed by Steps before it
 * is checked. Captured log records show how often a collider complained.
 */
#include "Physics2DFixture.h"

#include "engine/object/Objects.h"
#include "engine/object/Scene.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeInfo.h"
#include "engine/physics2d/CapsuleCollider2D.h"
#include "engine/physics2d/EdgeCollider2D.h"
#include "engine/physics2d/PhysicsMaterial2D.h"
#include "engine/physics2d/PolygonCollider2D.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <vector>

using namespace engine;

namespace
{
class Collider2DTest : public Physics2DFixture
{
protected:
    // Matches part of the message, so a text without a class name counts the warnings of different
    // collider kinds together.
    int Warnings(const std::string& text) const
    {
        int n = 0;
        for (const LogRecord& r : log.records)
            n += r.level == LogLevel::Warning && r.message.find(text) != std::string::npos ? 1 : 0;
        return n;
    }
    CaptureLog log;
};

// Reads component fields the way scene files set them, through each class's field table.
class FixtureContext final : public FieldContext
{
public:
    std::string_view File() const override { return "degenerate.json"; }
    // The fixture holds no references to other objects, so resolving one is treated as an error:
    // the comma expression sets the message and returns null.
    GameObject* ResolveObject(std::string_view, std::string& error) override { return error = "none", nullptr; }
    Component* ResolveComponent(std::string_view, const TypeInfo&, std::string& error) override
    {
        return error = "none", nullptr;
    }
};

// Returns void because the ASSERT macros leave a function with a plain return. A failed one ends
// just this function, and the calling test carries on.
void BuildFromFixture(const nlohmann::json& objects)
{
    FixtureContext context;
    // The warning checked later begins with this path, so it has to be set before any collider
    // wakes.
    engine::Application::Current().ActiveScene().SetPath("tests/engine/physics2d/fixtures/degenerate.json");
    for (const auto& o : objects)
    {
        GameObject& go = GameObject::Create(o["name"].get<std::string>());
        // Kept off until its components have their fields, so a collider first builds its shape
        // from the complete values and not from the defaults.
        go.SetActive(false);
        const auto& p = o["position"];
        go.GetTransform().SetPosition({p[0].get<float>(), p[1].get<float>(), 0.0f});
        for (const auto& c : o["components"])
        {
            std::unique_ptr<Component> component = TypeRegistry::Create(c["type"].get<std::string>());
            ASSERT_TRUE(component) << c["type"];
            for (auto it = c["fields"].begin(); it != c["fields"].end(); ++it)
            {
                const TypeInfo* owner = nullptr;
                // A field may be declared in a base class. FindField also reports that class, and
                // its self function turns the component into the pointer that the field's read
                // function expects.
                const FieldInfo* field = component->Type().FindField(it.key(), &owner);
                ASSERT_TRUE(field) << it.key();
                std::string error;
                ASSERT_TRUE(field->read(owner->self(*component), *it, context, error)) << error;
            }
            go.AddComponent(std::move(component));
        }
        go.SetActive(true);
    }
}
} // namespace

// Follows one circle out of the world and back twice. A scale of zero removes its shape without
// removing the component, and a usable scale brings it back.
TEST_F(Collider2DTest, ScaledToZeroLeavesTheWorldWithOneWarningAndComesBack)
{
    Floor();
    Rigidbody2D& ball = Ball("ball", {0.0f, 0.5f});
    auto& circle = *ball.GetGameObject().GetComponent<CircleCollider2D>();
    Steps(10);
    ASSERT_TRUE(circle.InWorld());
    const float restingY = ball.Position().y;

    ball.GetTransform().SetLocalScale({0.0f, 0.0f, 1.0f});
    Steps(1);
    EXPECT_FALSE(circle.InWorld());
    EXPECT_EQ(Warnings("CircleCollider2D has no sound shape"), 1);
    ball.GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    // Without a shape the ball has nothing to rest on and may have dropped, so it is put back
    // where the point query looks for it.
    ball.GetTransform().SetPosition({0.0f, restingY, 0.0f});
    Steps(1);
    EXPECT_TRUE(circle.InWorld());
    EXPECT_EQ(Physics2D::OverlapPoint({0.0f, restingY}), &circle);
    ball.GetTransform().SetLocalScale({1.0f, 0.0f, 0.0f}); // a scale snap writes z = 0: x alone still sizes it
    Steps(1);
    EXPECT_TRUE(circle.InWorld());
    ball.GetTransform().SetLocalScale({0.0f, 0.0f, 0.0f});
    Steps(1);
    EXPECT_FALSE(circle.InWorld());
    // The circle has left the world twice by now, but the warning is not repeated.
    EXPECT_EQ(Warnings("has no sound shape"), 1); // one warning per collider
}

// The fixture states for each object in its "sound" flag whether the collider belongs in the
// world, so new cases can be added as data; the number of warnings below must then be adapted.
TEST_F(Collider2DTest, DegenerateShapesFromAFixtureStayOut)
{
    std::ifstream in("tests/engine/physics2d/fixtures/degenerate.json");
    ASSERT_TRUE(in.good());
    const nlohmann::json fixture = nlohmann::json::parse(in);
    BuildFromFixture(fixture["objects"]);
    Steps(2);
    for (const auto& o : fixture["objects"])
    {
        const std::string name = o["name"].get<std::string>();
        SCOPED_TRACE(name);
        GameObject* go = FindGameObject(name);
        ASSERT_TRUE(go);
        // Looked up by the base class, so the same loop serves each kind of collider in the
        // fixture.
        const Collider2D* collider = go->GetComponent<Collider2D>();
        EXPECT_EQ(collider->InWorld(), o["sound"].get<bool>());
    }
    EXPECT_EQ(Warnings("has no sound shape"), 5);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "tests/engine/physics2d/fixtures/degenerate.json: collinear: "
                                                "PolygonCollider2D has no sound shape"));
    // The world still steps and answers.
    Steps(10);
    EXPECT_NE(Physics2D::OverlapPoint({0.0f, 0.0f}), nullptr);
}

// Box2D takes convex polygons with eight corners at most by default, so both outlines here need
// more than one piece. The L has an inward corner, and the disc has twelve.
TEST_F(Collider2DTest, ConcaveAndManyCorneredPolygonsKeepTheirOutline)
{
    GameObject& ell = Object("ell", {0.0f, 0.0f});
    const std::vector<glm::vec2> outline{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    ell.AddComponent<PolygonCollider2D>().SetPoints(outline);
    GameObject& disc = Object("disc", {10.0f, 0.0f});
    std::vector<glm::vec2> round;
    // Twelve corners 30 degrees apart on a circle of radius 1. The point (10.8, 0.8) is about 1.13
    // from the center, outside the disc but inside its bounding square.
    for (int i = 0; i < 12; ++i)
        round.emplace_back(std::cos(i * 0.5235988f), std::sin(i * 0.5235988f));
    disc.AddComponent<PolygonCollider2D>().SetPoints(round);
    Steps(1);
    EXPECT_NE(Physics2D::OverlapPoint({0.5f, 1.5f}), nullptr);
    EXPECT_NE(Physics2D::OverlapPoint({1.5f, 0.5f}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({1.5f, 1.5f}), nullptr); // the notch
    EXPECT_NE(Physics2D::OverlapPoint({10.9f, 0.0f}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({10.8f, 0.8f}), nullptr);
}

// The floor's shape is replaced while the ball rests on it. The contact must carry over: the ball
// hears neither an exit nor a second enter. The point at x 1.5 lies beyond the floor's end before
// the scaling and within it after.
TEST_F(Collider2DTest, ScaleChangeRebuildsShapesWithoutFalseExitOrEnter)
{
    BoxCollider2D& floor = Floor(2.0f);
    Rigidbody2D& ball = Ball("ball", {0.0f, 0.6f});
    auto& ballLog = ball.GetGameObject().AddComponent<ContactRecorder>();
    Steps(20);
    ASSERT_EQ(ballLog.Count("collisionEnter"), 1);
    EXPECT_EQ(Physics2D::OverlapPoint({1.5f, -0.5f}), nullptr);

    floor.GetTransform().SetLocalScale({2.0f, 1.0f, 1.0f});
    Steps(5);
    EXPECT_EQ(Physics2D::OverlapPoint({1.5f, -0.5f}), &floor);
    EXPECT_EQ(ballLog.Count("collisionEnter"), 1);
    EXPECT_EQ(ballLog.Count("collisionExit"), 0);
    EXPECT_NEAR(ball.Position().y, 0.5f, 0.02f);
}

TEST_F(Collider2DTest, SharedMaterialChangesReachEveryColliderAtRunTime)
{
    Floor();
    auto material = PhysicsMaterial2D::Create("TestPhysicsMat", 0.4f, 0.0f);
    Rigidbody2D& a = Ball("a", {-3.0f, 2.0f});
    Rigidbody2D& b = Ball("b", {3.0f, 2.0f});
    a.GetGameObject().GetComponent<Collider2D>()->SetSharedMaterial(material);
    b.GetGameObject().GetComponent<Collider2D>()->SetSharedMaterial(material);
    Steps(60);
    EXPECT_NEAR(a.Velocity().y, 0.0f, 0.05f); // dead ball: it stays down

    // Both colliders were given the material before this change, so the bounce shows that they
    // read the shared object and not values taken when it was assigned.
    material->SetBounciness(1.0f);
    a.GetTransform().SetPosition({-3.0f, 2.0f, 0.0f});
    b.GetTransform().SetPosition({3.0f, 2.0f, 0.0f});
    // Tracks the greatest upward speed, because the ball may be falling again at the last step. A
    // drop of 1.5 m under gravity near 9.8 ends at about 5.4 m/s, so 3 leaves room for losses.
    float highest = 0.0f;
    for (int i = 0; i < 100; ++i)
    {
        Steps(1);
        highest = std::max(highest, b.Velocity().y);
    }
    EXPECT_GT(highest, 3.0f); // it bounces back up
    EXPECT_NEAR(a.Position().y, b.Position().y, 1e-4f);
}

// Only the pair 8 and 9 is switched off. The ghost on layer 9 falls through the floor on layer 8,
// while the ball, whose layer is not set at first, rests on it until it moves to layer 9 too.
TEST_F(Collider2DTest, LayerMatrixDecidesWhatCollides)
{
    PhysicsSettings::Current().layerNames[8] = "Ground";
    PhysicsSettings::Current().layerNames[9] = "Ghost";
    PhysicsSettings::Current().SetLayerCollision(8, 9, false);
    BoxCollider2D& floor = Floor();
    floor.GetGameObject().SetLayer(8);
    Rigidbody2D& ghost = Ball("ghost", {-2.0f, 1.0f});
    ghost.GetGameObject().SetLayer(9);
    Rigidbody2D& ball = Ball("ball", {2.0f, 1.0f});
    Steps(50);
    EXPECT_LT(ghost.Position().y, -1.0f);
    EXPECT_NEAR(ball.Position().y, 0.5f, 0.02f);

    ball.GetGameObject().SetLayer(9); // a layer change takes effect at the next step
    Steps(50);
    EXPECT_LT(ball.Position().y, -1.0f);
}

// Drops a ball of radius 0.5 onto each kind of ground shape. It should come to rest with its
// center 0.5 above the surface: at 1.0 on the plain box, and at 2.0 on the offset box, whose top
// is 1.0 + 0.5.
TEST_F(Collider2DTest, EveryShapeKindHoldsABallUp)
{
    struct Case
    {
        const char* name;
        std::function<void(GameObject&)> add;
        float surfaceY; // the top of the ground shape
    };
    const Case cases[] = {
        {"box",
         [](GameObject& g) {
             g.AddComponent<BoxCollider2D>().SetSize({4.0f, 1.0f});
         },
         0.5f},
        {"circle", [](GameObject& g) { g.AddComponent<CircleCollider2D>().SetRadius(0.5f); }, 0.5f},
        {"capsule",
         [](GameObject& g)
         {
             auto& c = g.AddComponent<CapsuleCollider2D>();
             c.SetSize({4.0f, 1.0f});
             c.SetDirection(CapsuleDirection2D::Horizontal);
         },
         0.5f},
        {"edge",
         [](GameObject& g) {
             g.AddComponent<EdgeCollider2D>().SetOffset({0.0f, 0.5f});
         },
         0.5f},
        {"offset box",
         [](GameObject& g)
         {
             auto& c = g.AddComponent<BoxCollider2D>();
             c.SetSize({4.0f, 1.0f});
             c.SetOffset({0.0f, 1.0f});
         },
         1.5f},
    };
    // Earlier pairs stay in the world, so each new one is placed 10 further along, out of reach of
    // the others. Ball and ground share the same x, which lets the ball balance even on the
    // circle.
    float x = 0.0f;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        GameObject& ground = Object(std::string(c.name) + " ground", {x, 0.0f});
        c.add(ground);
        Rigidbody2D& ball = Ball(std::string(c.name) + " ball", {x, 4.0f}, 0.5f);
        Steps(120);
        EXPECT_NEAR(ball.Position().y, c.surfaceY + 0.5f, 0.03f);
        x += 10.0f;
    }
}
