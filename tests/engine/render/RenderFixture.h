/*
 * Sets up and takes down an application for the render tests, and gives them short ways to add
 * cameras and sprites and to read back what a frame drew. SetUp makes no render system: a test
 * that draws calls UseBackend first, then adds its objects, and Capture runs one frame and returns
 * the picture. Tests that only compute can leave the backend out.
 */
#pragma once

#include "engine/assets/Sprite.h"
#include "engine/input/InputSystem.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/object/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SoftwareBackend.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Screen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

// A headless application drawing through a given backend onto a 400 x 300 screen, with a main camera at
// z = -10 showing 100 pixels a unit: world (0, 0) is the screen's centre, pixel (200, 150).
class RenderFixture : public ::testing::Test
{
protected:
    static constexpr int WIDTH = 400;
    static constexpr int HEIGHT = 300;

    void SetUp() override
    {
        engine::Screen::Reset();
        engine::Screen::SetSize(WIDTH, HEIGHT);
        // Listed from back to front: with equal queues, a sprite in "Front" covers one in "Back".
        engine::SortingLayers::SetNames({"Back", "Default", "Front"});
        app = std::make_unique<engine::Application>();
        input = std::make_unique<engine::InputSystem>(false);
        app->AddSystem(*input);
        app->CreateScene("Fixture");
        app->Frame(); // the scene becomes active
    }

    void UseBackend(std::unique_ptr<engine::RenderBackend> backend)
    {
        // Null on the first call. On a later one the old system has to leave the application
        // before the assignment destroys it.
        if (render)
            app->RemoveSystem(*render);
        render = std::make_unique<engine::RenderSystem>(std::move(backend));
        app->AddSystem(*render);
    }

    void TearDown() override
    {
        if (render)
            app->RemoveSystem(*render);
        app->RemoveSystem(*input);
        // The application goes before the systems it was given by reference, and they are taken
        // out of it first. The members' own destruction would run the other way, with render first
        // and app last.
        app.reset();
        render.reset();
        input.reset();
        engine::SortingLayers::Unload();
        engine::Screen::Reset();
    }

    engine::Camera& AddCamera(const char* name = "Main Camera", engine::Color background = engine::Color::Black())
    {
        engine::GameObject& o = engine::GameObject::Create(name);
        // Each camera made here gets the main tag, so a test with several has to retag the others.
        o.SetTag(engine::Camera::MAIN_TAG);
        o.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
        engine::Camera& camera = o.AddComponent<engine::Camera>();
        // Half the visible height in units: 1.5, so 3 units fill 300 pixels.
        camera.orthographicSize = HEIGHT / 200.0f;
        camera.backgroundColor = background;
        return camera;
    }

    static std::shared_ptr<engine::Sprite> SolidSprite(engine::Color color, int width, int height)
    {
        auto sprite = std::make_shared<engine::Sprite>();
        sprite->texture = std::make_shared<engine::Texture>(width, height, color);
        // Point filtering keeps the edges sharp, so pixels near them have the sprite's exact
        // colour.
        sprite->texture->filterMode = engine::FilterMode::Point;
        sprite->rect = {0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)};
        return sprite;
    }

    // A sprite of `size` pixels centred on `pixel` (screen coordinates).
    engine::SpriteRenderer& AddSprite(const char* name, engine::Color color, glm::vec2 pixel, glm::ivec2 size,
                                      int order = 0, const char* layer = "Default")
    {
        engine::GameObject& o = engine::GameObject::Create(name);
        o.GetTransform().SetPosition({(pixel.x - WIDTH / 2.0f) / 100.0f, (pixel.y - HEIGHT / 2.0f) / 100.0f, 0.0f});
        auto& r = o.AddComponent<engine::SpriteRenderer>();
        r.sprite = SolidSprite(color, size.x, size.y);
        r.sortingOrder = order;
        r.sortingLayerName = layer;
        return r;
    }

    std::shared_ptr<engine::Texture> Capture()
    {
        // The request has to come before the frame that is to be captured. Render must be set, so
        // UseBackend comes earlier still.
        render->RequestScreenCapture();
        app->Frame();
        return render->ScreenCapture();
    }

    static bool Near(engine::Color a, engine::Color b, float tolerance = 2.0f / 255.0f)
    {
        // Alpha counts too. The default tolerance allows two steps of an 8-bit channel for
        // rounding.
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
               std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
    }

    std::unique_ptr<engine::Application> app;
    std::unique_ptr<engine::InputSystem> input;
    std::unique_ptr<engine::RenderSystem> render;
};
