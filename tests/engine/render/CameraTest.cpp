/*
 * Checks the camera's conversions between screen, viewport and world points, its rays through
 * pixels, the volume it sees and the choice of the main camera. Nothing is drawn, so the tests set
 * up no backend. Each takes cameras from the fixture, changes the settings under test and compares
 * the results with values worked out by hand.
 */
#include "RenderFixture.h"

#include "engine/object/Objects.h"
#include "engine/object/Transform.h"

#include <glm/gtc/epsilon.hpp>

namespace
{

class CameraTest : public RenderFixture
{
};

// The tolerance is absolute and applies to each component, in pixels as in world units.
bool Close(glm::vec3 a, glm::vec3 b)
{
    return glm::all(glm::epsilonEqual(a, b, 1e-3f));
}

TEST_F(CameraTest, ConvertsBetweenScreenWorldAndViewport)
{
    struct Case
    {
        int width;
        int height;
        float size;
        glm::vec3 screen;
        glm::vec3 world;
        glm::vec3 viewport;
    };
    // Camera at (1, 2, -10) looking along +z; z of screen and viewport points is the distance in front of it.
    const Case cases[] = {
        {400, 300, 1.5f, {200, 150, 10}, {1, 2, 0}, {0.5f, 0.5f, 10}},
        {400, 300, 1.5f, {0, 0, 10}, {-1, 0.5f, 0}, {0, 0, 10}},
        {400, 300, 1.5f, {400, 300, 5}, {3, 3.5f, -5}, {1, 1, 5}},
        {400, 300, 5.0f, {100, 225, 10}, {1 - 10.0f / 3, 4.5f, 0}, {0.25f, 0.75f, 10}},
        {300, 600, 1.5f, {300, 0, 10}, {1.75f, 0.5f, 0}, {1, 0, 10}},
        {300, 600, 5.0f, {75, 450, 0}, {-0.25f, 4.5f, -10}, {0.25f, 0.75f, 0}},
    };
    // The size is half the visible height and the width follows from the aspect. So 400 x 300 at
    // size 5 shows 13.33 x 10 units, and viewport (0.25, 0.75) lies 3.33 left of the camera and
    // 2.5 above it, at (-2.33, 4.5).
    for (const Case& c : cases)
    {
        engine::Screen::SetSize(c.width, c.height);
        engine::Camera& camera = AddCamera();
        camera.GetTransform().SetPosition({1, 2, -10});
        camera.orthographicSize = c.size;
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " size " << c.size);
        EXPECT_TRUE(Close(camera.ScreenToWorldPoint(c.screen), c.world));
        EXPECT_TRUE(Close(camera.WorldToScreenPoint(c.world), c.screen));
        EXPECT_TRUE(Close(camera.ViewportToWorldPoint(c.viewport), c.world));
        EXPECT_TRUE(Close(camera.WorldToViewportPoint(c.world), c.viewport));
        EXPECT_TRUE(Close(camera.ScreenToViewportPoint(c.screen), c.viewport));
        engine::Destroy(camera.GetGameObject());
        app->Frame();
    }
}

TEST_F(CameraTest, ViewportRectMapsScreenPointsIntoItsPart)
{
    engine::Camera& camera = AddCamera();
    camera.rect = {0.5f, 0.0f, 0.5f, 0.5f}; // the lower-right quarter of 400 x 300
    EXPECT_EQ(camera.PixelWidth(), 200);
    EXPECT_EQ(camera.PixelHeight(), 150);
    EXPECT_TRUE(Close(camera.ScreenToViewportPoint({300, 75, 0}), {0.5f, 0.5f, 0}));
    EXPECT_TRUE(Close(camera.ScreenToWorldPoint({300, 75, 10}), {0, 0, 0}));
    // The view is still 3 units high but now fills 150 pixels, so 1.5 units up is 75 pixels above
    // the part's centre, on its top edge.
    EXPECT_TRUE(Close(camera.WorldToScreenPoint({0, 1.5f, 0}), {300, 150, 10}));
}

TEST_F(CameraTest, ScreenPointToRayStartsAtTheNearPlane)
{
    engine::Camera& camera = AddCamera();
    // 100 pixels right of the centre is 1 unit, and an orthographic ray starts there, not at the
    // camera's own x.
    const engine::Ray ortho = camera.ScreenPointToRay({300, 150});
    EXPECT_TRUE(Close(ortho.origin, {1, 0, -10 + camera.nearClipPlane}));
    EXPECT_TRUE(Close(ortho.direction, {0, 0, 1}));

    camera.orthographic = false;
    camera.fieldOfView = 90.0f;
    const engine::Ray centre = camera.ScreenPointToRay({200, 150});
    EXPECT_TRUE(Close(centre.direction, {0, 0, 1}));
    const engine::Ray top = camera.ScreenPointToRay({200, 300});
    EXPECT_TRUE(Close(top.direction, glm::normalize(glm::vec3(0, 1, 1)))); // 45 degrees up at the top edge
}

TEST_F(CameraTest, MainIsTheEnabledCameraTaggedMainCamera)
{
    engine::Camera& other = AddCamera("Other");
    // AddCamera gives its cameras the main tag, so this one has to lose it.
    other.GetGameObject().SetTag("Untagged");
    EXPECT_EQ(engine::Camera::Main(), nullptr);
    engine::Camera& main = AddCamera();
    EXPECT_EQ(engine::Camera::Main(), &main);
    main.SetEnabled(false);
    EXPECT_EQ(engine::Camera::Main(), nullptr);
    // Enabled again so that the last null comes from the inactive object alone.
    main.SetEnabled(true);
    main.GetGameObject().SetActive(false);
    EXPECT_EQ(engine::Camera::Main(), nullptr);
}

TEST_F(CameraTest, SeesOnlyBoxesInsideItsVolume)
{
    engine::Camera& camera = AddCamera(); // sees x in [-2, 2], y in [-1.5, 1.5], z from -9.7 to 990
    struct Case
    {
        glm::vec3 centre;
        glm::vec3 extents;
        bool seen;
    };
    // Overlapping the volume is enough: x from 1.9 to 2.3 crosses the edge at 2 and is seen, 2.1
    // to 2.5 is not. A box without size counts as a point.
    const Case cases[] = {{{0, 0, 0}, {0, 0, 0}, true},        {{2.1f, 0, 0}, {0.2f, 0, 0}, true},
                          {{2.3f, 0, 0}, {0.2f, 0, 0}, false}, {{0, -1.6f, 0}, {0, 0.05f, 0}, false},
                          {{0, 0, -20}, {1, 1, 1}, false},     {{0, 0, 995}, {1, 1, 10}, true}};
    for (const Case& c : cases)
        EXPECT_EQ(camera.Sees({c.centre, c.extents}), c.seen) << c.centre.x << "," << c.centre.y << "," << c.centre.z;
}

} // namespace
