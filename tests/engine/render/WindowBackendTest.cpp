#include "engine/render/WindowBackend.h"

#include "GlobeScene.h"
#include "MaskScene.h"
#include "RenderFixture.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/TextMesh.h"

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>

namespace
{

class WindowBackendTest : public RenderFixture
{
protected:
    void BuildScene()
    {
        AddCamera("Main Camera", {0.2f, 0.3f, 0.5f, 1.0f});
        AddSprite("Back", {1, 0, 0, 1}, {120, 150}, {100, 100}, 0);
        AddSprite("Front", {0, 1, 0, 0.5f}, {170, 170}, {100, 100}, 1); // blends over the red
        auto& tiled = AddSprite("Tiled", {1, 1, 0, 1}, {300, 80}, {80, 60}, 2);
        for (int x = 0; x < 40; ++x)
            for (int y = 0; y < 60; ++y)
                tiled.sprite->texture->SetPixel(x, y, {0, 0, 1, 1});
        tiled.sprite->texture->Apply();
        tiled.sharedMaterial = std::make_shared<engine::Material>("Tiles", engine::Material::TILING_SHADER);
        tiled.sharedMaterial->SetFloat("_ScaleX", 2.0f);
        auto& line = engine::GameObject::Create("Line").AddComponent<engine::LineRenderer>();
        line.positions = {{-1.8f, -1.2f, 0}, {1.8f, -1.2f, 0}};
        line.startColor = line.endColor = {1, 1, 1, 1};
        engine::GameObject& text = engine::GameObject::Create("Text");
        text.GetTransform().SetPosition({0.8f, 0.9f, 0});
        text.AddComponent<engine::TextMesh>().text = "ぞう 大象";
    }

    std::shared_ptr<engine::Texture> Draw(int frames)
    {
        for (int i = 0; i < frames; ++i)
            app->Frame();
        return Capture();
    }

    // Draws the scene in a window, then headless; the pictures' count of pixels that differ (but for those
    // `edge` names), and the worst.
    void DrawBoth(std::shared_ptr<engine::Texture>& windowPicture, int& differing, float& worst,
                  std::string& rendererName, const std::function<bool(int, int)>& edge = {})
    {
        // Mesa's software GL driver frees its globals only by being unloaded, after which the leak checker
        // cannot name them; kept loaded they stay reachable. Without this driver the call does nothing.
        dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_NOW | RTLD_NODELETE);
        engine::WindowOptions options;
        options.width = WIDTH;
        options.height = HEIGHT;
        std::string error;
        auto window = engine::WindowBackend::Create(options, error);
        ASSERT_TRUE(window) << error;
        rendererName = window->RendererName();
        UseBackend(std::move(window));
        windowPicture = Draw(10);
        ASSERT_TRUE(windowPicture);
        ASSERT_EQ(windowPicture->Width(), WIDTH) << "the window's drawable size";
        ASSERT_EQ(windowPicture->Height(), HEIGHT);

        UseBackend(std::make_unique<engine::SoftwareBackend>());
        const auto headless = Draw(1);
        ASSERT_TRUE(headless);
        differing = 0;
        worst = 0.0f;
        for (int y = 0; y < HEIGHT; ++y)
            for (int x = 0; x < WIDTH; ++x)
            {
                if (edge && edge(x, y))
                    continue;
                const engine::Color a = windowPicture->GetPixel(x, y);
                const engine::Color b = headless->GetPixel(x, y);
                const float d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
                worst = std::max(worst, d);
                differing += d > 6.0f / 255.0f ? 1 : 0;
            }
    }
};

TEST_F(WindowBackendTest, WindowAndSoftwareDrawTheSamePicture)
{
    BuildScene();
    std::shared_ptr<engine::Texture> windowPicture;
    int differing = 0;
    float worst = 0.0f;
    std::string rendererName;
    ASSERT_NO_FATAL_FAILURE(DrawBoth(windowPicture, differing, worst, rendererName));
    // Edges of text and of the line may land a pixel apart; everything else matches to rounding.
    EXPECT_LT(differing, WIDTH * HEIGHT / 100) << "renderer " << rendererName << ", worst " << worst * 255;
    EXPECT_TRUE(Near(windowPicture->GetPixel(90, 150), {1, 0, 0, 1}));
    EXPECT_TRUE(Near(windowPicture->GetPixel(150, 160), {0.5f, 0.5f, 0, 1}, 3.0f / 255));
    EXPECT_TRUE(Near(windowPicture->GetPixel(10, 290), {0.2f, 0.3f, 0.5f, 1}));
    EXPECT_TRUE(Near(windowPicture->GetPixel(270, 80), {0, 0, 1, 1}));
    EXPECT_TRUE(Near(windowPicture->GetPixel(290, 80), {1, 1, 0, 1}));
}

TEST_F(WindowBackendTest, WindowHonoursSpriteMasksAsTheSoftwareBackendDoes)
{
    AddCamera();
    MaskScene::AddMask({160, 150}, "Left");
    auto& moving = MaskScene::AddMask({240, 150}, "Right");
    auto& inside = AddSprite("Inside", {1, 0, 0, 1}, {200, 150}, {160, 160});
    inside.maskInteraction = engine::SpriteMaskInteraction::VisibleInsideMask;
    auto& outside = AddSprite("Outside", {0, 1, 0, 1}, {200, 150}, {200, 40}, 1);
    outside.maskInteraction = engine::SpriteMaskInteraction::VisibleOutsideMask;
    moving.GetTransform().SetLocalScale({1.2f, 1.2f, 1.0f});
    std::shared_ptr<engine::Texture> windowPicture;
    int differing = 0;
    float worst = 0.0f;
    std::string rendererName;
    // Either backend may place a pixel on a mask's rim to the other side.
    const auto nearRim = [](int x, int y)
    {
        const glm::vec2 p(x + 0.5f, y + 0.5f);
        return std::abs(glm::length(p - glm::vec2(160, 150)) - 50.0f) < 2.0f ||
               std::abs(glm::length(p - glm::vec2(240, 150)) - 60.0f) < 2.0f;
    };
    ASSERT_NO_FATAL_FAILURE(DrawBoth(windowPicture, differing, worst, rendererName, nearRim));
    EXPECT_LT(differing, 40) << "renderer " << rendererName << ", worst " << worst * 255;
    EXPECT_TRUE(Near(windowPicture->GetPixel(160, 190), {1, 0, 0, 1}));      // red inside the left circle
    EXPECT_TRUE(Near(windowPicture->GetPixel(200, 215), {0, 0, 0, 1}));      // but not between the circles
    EXPECT_TRUE(Near(windowPicture->GetPixel(105, 150), {0, 1, 0, 1}));      // green outside the masks
    EXPECT_TRUE(Near(windowPicture->GetPixel(160, 150), {1, 0, 0, 1}));      // red through green's hole
    EXPECT_TRUE(Near(windowPicture->GetPixel(240 + 55, 150), {0, 0, 0, 1})); // in the grown circle, past red
}

TEST_F(WindowBackendTest, WindowShowsOnlyTheGlobesNearHalfAsTheSoftwareBackendDoes)
{
    AddCamera();
    auto& globe = GlobeScene::AddGlobe();
    for (const float u : {0.25f, 0.75f})
    {
        SCOPED_TRACE(u);
        GlobeScene::Face(globe, u);
        std::shared_ptr<engine::Texture> windowPicture;
        int differing = 0;
        float worst = 0.0f;
        std::string rendererName;
        ASSERT_NO_FATAL_FAILURE(DrawBoth(windowPicture, differing, worst, rendererName));
        EXPECT_LT(differing, 400) << "renderer " << rendererName << ", worst " << worst * 255; // the rim
        const glm::ivec3 counts = GlobeScene::DiscColours(*windowPicture);
        EXPECT_GT(u < 0.5f ? counts.x : counts.y, 20000);
        EXPECT_EQ(u < 0.5f ? counts.y : counts.x, 0);
        EXPECT_EQ(counts.z, 0);
    }
}

} // namespace
