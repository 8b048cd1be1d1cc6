#include "engine/render/WindowBackend.h"

#include "RenderFixture.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/TextMesh.h"

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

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
};

TEST_F(WindowBackendTest, WindowAndSoftwareDrawTheSamePicture)
{
    // Mesa's software GL driver frees its globals only by being unloaded, after which the leak checker cannot
    // name them; kept loaded they stay reachable. Without this driver the call does nothing.
    dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_NOW | RTLD_NODELETE);
    engine::WindowOptions options;
    options.width = WIDTH;
    options.height = HEIGHT;
    std::string error;
    auto window = engine::WindowBackend::Create(options, error);
    ASSERT_TRUE(window) << error;
    const std::string rendererName = window->RendererName();
    UseBackend(std::move(window));
    BuildScene();
    const auto windowPicture = Draw(10);
    ASSERT_TRUE(windowPicture);
    ASSERT_EQ(windowPicture->Width(), WIDTH) << "the window's drawable size";
    ASSERT_EQ(windowPicture->Height(), HEIGHT);

    UseBackend(std::make_unique<engine::SoftwareBackend>());
    const auto headless = Draw(1);
    ASSERT_TRUE(headless);

    int differing = 0;
    float worst = 0.0f;
    for (int y = 0; y < HEIGHT; ++y)
        for (int x = 0; x < WIDTH; ++x)
        {
            const engine::Color a = windowPicture->GetPixel(x, y);
            const engine::Color b = headless->GetPixel(x, y);
            const float d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            worst = std::max(worst, d);
            differing += d > 6.0f / 255.0f ? 1 : 0;
        }
    // Edges of text and of the line may land a pixel apart; everything else matches to rounding.
    EXPECT_LT(differing, WIDTH * HEIGHT / 100) << "renderer " << rendererName << ", worst " << worst * 255;
    EXPECT_TRUE(Near(windowPicture->GetPixel(90, 150), {1, 0, 0, 1}));
    EXPECT_TRUE(Near(windowPicture->GetPixel(150, 160), {0.5f, 0.5f, 0, 1}, 3.0f / 255));
    EXPECT_TRUE(Near(windowPicture->GetPixel(10, 290), {0.2f, 0.3f, 0.5f, 1}));
    EXPECT_TRUE(Near(windowPicture->GetPixel(270, 80), {0, 0, 1, 1}));
    EXPECT_TRUE(Near(windowPicture->GetPixel(290, 80), {1, 1, 0, 1}));
}

} // namespace
