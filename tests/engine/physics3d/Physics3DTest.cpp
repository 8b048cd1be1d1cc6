/*
 * Fires rays at quads, boxes and spheres and checks which object is hit and with what point,
 * distance, triangle and texture coordinate. Other tests check what keeps a shape from being hit:
 * its layer, its trigger or enabled flag, the ray's length, or a shape that cannot be built.
 * Shapes are brought into the world by a step or, where a test casts straight after a change, by
 * the query itself. Warnings are read from a log capture that each test owns.
 */
#include "Physics3DFixture.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"

#include <limits>

using namespace engine;

namespace
{
class Physics3DTest : public Physics3DFixture
{
protected:
    // Constructed after the fixture's application and destroyed before it, so it hears what the
    // test causes and not the start-up.
    CaptureLog log;
};
} // namespace

TEST_F(Physics3DTest, RayCastOnAQuadMeshReportsTheTextureCoordinate)
{
    // A 4 × 3 canvas facing a camera on the -z side, as the painter sets it up.
    GameObject& canvas = Object("canvas", {-2.0f, -1.5f, 5.0f});
    canvas.AddComponent<MeshCollider3D>().SetMesh(Quad(4.0f, 3.0f));
    Steps(1);
    struct Case
    {
        glm::vec2 screen; // where the ray crosses the canvas plane, canvas-local
        glm::vec2 uv;
        int triangle;
    };
    // uv is the canvas point divided by the 4 × 3 size: (1, 0.5) gives 0.25 and 0.5 / 3. The
    // quad's diagonal is where u equals v, so v greater than u means triangle 0 and v less than u
    // means triangle 1. The last row lies close to a corner, near the edge of the mesh.
    const Case cases[] = {
        {{1.0f, 0.5f}, {0.25f, 0.5f / 3.0f}, 1},
        {{3.0f, 2.9f}, {0.75f, 2.9f / 3.0f}, 0},
        {{0.4f, 2.7f}, {0.1f, 0.9f}, 0},
        {{3.99f, 0.03f}, {0.9975f, 0.01f}, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.screen.x);
        const glm::vec3 target{-2.0f + c.screen.x, -1.5f + c.screen.y, 5.0f};
        const glm::vec3 origin{0.0f, 0.0f, -10.0f};
        // The direction is not normalised, being at least 15 long here; the ray must still reach
        // the canvas and report the right point.
        const RaycastHit3D hit = Physics3D::Raycast({origin, target - origin});
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit.Object(), &canvas);
        EXPECT_NEAR(hit.textureCoord.x, c.uv.x, 1e-4f);
        EXPECT_NEAR(hit.textureCoord.y, c.uv.y, 1e-4f);
        EXPECT_EQ(hit.triangleIndex, c.triangle);
        EXPECT_NEAR(hit.point.z, 5.0f, 1e-4f);
    }
    // Straight up is parallel to the canvas, so this ray never meets it.
    EXPECT_FALSE(Physics3D::Raycast({{0.0f, 0.0f, -10.0f}, {0.0f, 1.0f, 0.0f}}));
}

TEST_F(Physics3DTest, TextureCoordinateFollowsAMovedScaledTurnedMesh)
{
    GameObject& canvas = Object("canvas", {0.0f, 0.0f, 0.0f});
    canvas.AddComponent<MeshCollider3D>().SetMesh(Quad(1.0f, 1.0f));
    // The transform changes after the mesh is set and no step follows, so the query has to pick up
    // the new pose. Traced forward, the scaled point (1, 0.5) turns to (-0.5, 1), and adding the
    // position gives (0.5, 2), where the ray passes.
    canvas.GetTransform().SetLocalScale({4.0f, 2.0f, 1.0f});
    canvas.GetTransform().SetEulerAngles({0.0f, 0.0f, 90.0f}); // the quad's x axis now points up
    canvas.GetTransform().SetPosition({1.0f, 1.0f, 3.0f});
    // A point 1 up and 0.5 left of the origin corner: local x = 1 of 4, local y = 0.5 of 2.
    const RaycastHit3D hit = Physics3D::Raycast({{0.5f, 2.0f, 0.0f}, {0.0f, 0.0f, 1.0f}});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit.textureCoord.x, 0.25f, 1e-4f);
    EXPECT_NEAR(hit.textureCoord.y, 0.25f, 1e-4f);
    EXPECT_NEAR(hit.distance, 3.0f, 1e-4f);
}

TEST_F(Physics3DTest, LayerMaskTriggersAndEnabledFlagFilterTheRay)
{
    GameObject& front = Object("front", {0.0f, 0.0f, 2.0f});
    auto& frontBox = front.AddComponent<BoxCollider3D>();
    front.SetLayer(4);
    GameObject& back = Object("back", {0.0f, 0.0f, 6.0f});
    back.AddComponent<MeshCollider3D>().SetMesh(Quad(1.0f, 1.0f));
    // A quad starts at its corner, so it is shifted by half its size to put its middle on the ray.
    back.GetTransform().SetPosition({-0.5f, -0.5f, 6.0f});
    const Ray3D ray{{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};

    EXPECT_EQ(Physics3D::Raycast(ray).Object(), &front);
    // Clearing bit 4 hides the front box, and the ray goes on to the quad at z = 6. With a limit
    // of 5 it stops short of that and finds nothing.
    EXPECT_EQ(Physics3D::Raycast(ray, Physics3D::INFINITE_DISTANCE, ~(1 << 4)).Object(), &back);
    EXPECT_FALSE(Physics3D::Raycast(ray, 5.0f, ~(1 << 4)));
    // Triggers are hit by default; the last argument must be false for the ray to pass through
    // them.
    frontBox.SetIsTrigger(true);
    EXPECT_EQ(Physics3D::Raycast(ray).Object(), &front);
    EXPECT_EQ(Physics3D::Raycast(ray, Physics3D::INFINITE_DISTANCE, Physics3D::ALL_LAYERS, false).Object(), &back);
    frontBox.SetEnabled(false);
    EXPECT_EQ(Physics3D::Raycast(ray).Object(), &back);
    // The form from a position along its forward axis.
    GameObject& eye = Object("eye", {0.0f, 0.0f, 0.0f});
    // The eye is not turned, so its forward axis is +z. The quad 6 away lies within 10 but beyond
    // 3.
    EXPECT_EQ(Physics3D::Raycast(eye.GetTransform(), 10.0f).Object(), &back);
    EXPECT_FALSE(Physics3D::Raycast(eye.GetTransform(), 3.0f));
}

TEST_F(Physics3DTest, BadMeshesAreKeptOutWithAWarning)
{
    GameObject& bad = Object("bad", {0.0f, 0.0f, 2.0f});
    auto& mesh = bad.AddComponent<MeshCollider3D>();
    // The three points lie on one line, so the first triangle has no area; the second names vertex
    // 7 of 3. With both left out there is nothing to collide with, and the shape stays out of the
    // world.
    mesh.SetMesh({{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {}, {0, 1, 2, 0, 1, 7}});
    Steps(1);
    EXPECT_FALSE(mesh.InWorld());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "bad: MeshCollider3D left out 2 bad triangle(s) of 2"));
    EXPECT_FALSE(Physics3D::Raycast({{0.5f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}}));

    PhysicsMesh partly = Quad(1.0f, 1.0f);
    // Repeats an index and so has no area. Only this triangle is dropped; the quad's own two still
    // make a shape.
    partly.triangles.insert(partly.triangles.end(), {0, 0, 1});
    mesh.SetMesh(partly);
    Steps(1);
    EXPECT_TRUE(mesh.InWorld());
    EXPECT_TRUE(Physics3D::Raycast({{0.5f, 0.5f, 0.0f}, {0.0f, 0.0f, 1.0f}}));
    // No texture coordinates: the hit still counts, at (0, 0).
    mesh.SetMesh({Quad(1.0f, 1.0f).vertices, {}, Quad(1.0f, 1.0f).triangles});
    const RaycastHit3D hit = Physics3D::Raycast({{0.5f, 0.5f, 0.0f}, {0.0f, 0.0f, 1.0f}});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.textureCoord, glm::vec2(0.0f));
    // Without texture coordinates the hit does not name a triangle either.
    EXPECT_EQ(hit.triangleIndex, -1);
}

TEST_F(Physics3DTest, ZeroSizedShapesStayOutUntilTheyHaveASize)
{
    GameObject& ball = Object("ball", {0.0f, 0.0f, 2.0f});
    auto& sphere = ball.AddComponent<SphereCollider3D>();
    sphere.SetRadius(0.0f);
    GameObject& card = Object("card", {3.0f, 0.0f, 2.0f});
    auto& box = card.AddComponent<BoxCollider3D>();
    card.GetTransform().SetLocalScale({1.0f, 1.0f, 0.0f}); // flat, still a shape
    // Two steps but a single warning expected: an unusable shape is reported once, not at every
    // step.
    Steps(2);
    EXPECT_FALSE(sphere.InWorld());
    EXPECT_TRUE(box.InWorld());
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("ball: SphereCollider3D has no sound shape"));
    // Giving it a size is enough to bring the sphere in at the next step; the component need not
    // be added again.
    sphere.SetRadius(0.5f);
    Steps(1);
    EXPECT_TRUE(sphere.InWorld());
    EXPECT_EQ(Physics3D::Raycast({{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}}).Object(), &ball);
    EXPECT_EQ(Physics3D::Raycast({{3.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}}).Object(), &card);
}

TEST_F(Physics3DTest, DegenerateRaysFindNothing)
{
    Object("box", {0.0f, 0.0f, 2.0f}).AddComponent<BoxCollider3D>();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // In turn: no direction, an origin that is not a number, and a negative length. Each must give
    // an empty hit.
    EXPECT_FALSE(Physics3D::Raycast({{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}}));
    EXPECT_FALSE(Physics3D::Raycast({{nan, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}}));
    EXPECT_FALSE(Physics3D::Raycast({{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}}, -1.0f));
    // A sound ray does hit the box, so the misses above come from the rays and not from an empty
    // world.
    EXPECT_TRUE(Physics3D::Raycast({{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}}));
}
