/*
 * Gives paint tests a running app, a camera and ready-made quads, plus helpers that turn canvas
 * pixels into touches and buffers into comparable colours. A test makes a Canvas and perhaps a
 * Layer, changes their fields, passes each to Activate, then steps time with Touch or Frames and
 * reads pixels with At. Input, screen and random state are global, so they are put back after each
 * test.
 */
#pragma once

#include "engine/assets/Texture.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics3d/MeshCollider3D.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Screen.h"
#include "paint/HyperOekakiBrushTexMaker.h"
#include "paint/HyperOekakiPaintManager.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

using Rgba = std::array<int, 4>;

// A headless 400 x 300 screen seen by an orthographic camera at z = -10, 100 pixels a unit. The canvas is a quad
// of scale 2 x 1.5 at the origin: a 200 x 150 picture whose pixel (x, y) lies under screen pixel
// (100 + x, 75 + y). The pattern layer, when made, lies just in front of it at the same size.
class HyperPaintFixture : public ::testing::Test
{
protected:
    static constexpr float FRAME = 1.0f / 60.0f;
    // The canvas is centred on the screen: (400 - 200) / 2 = 100 and (300 - 150) / 2 = 75.
    static constexpr glm::vec2 CANVAS_ON_SCREEN{100.0f, 75.0f};

    void SetUp() override
    {
        engine::Screen::Reset();
        engine::Screen::SetSize(400, 300);
        engine::ApplicationSettings settings;
        settings.frameTime = FRAME;
        app = std::make_unique<engine::Application>(settings);
        input = std::make_unique<engine::InputSystem>(false);
        app->AddSystem(*input);
        app->CreateScene("Paint");
        app->Frame();
        engine::GameObject& cam = engine::GameObject::Create("Main Camera");
        cam.SetTag(engine::Camera::MAIN_TAG);
        cam.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
        // Half the visible height, so 3 units fill the 300 pixels of height and one unit is 100
        // pixels.
        cam.AddComponent<engine::Camera>().orthographicSize = 1.5f;
    }

    void TearDown() override
    {
        // The input system is removed while both objects exist, and the app goes before the system
        // it used. Member order alone would destroy them the other way round.
        app->RemoveSystem(*input);
        app.reset();
        input.reset();
        engine::Input::Reset();
        engine::Screen::Reset();
        engine::Random::Replace(nullptr);
    }

    // One unit wide and centred, so the object's scale is its size; texture coordinates run from 0
    // at the bottom left to 1 at the top right.
    static std::shared_ptr<engine::Mesh> RenderQuad()
    {
        auto mesh = std::make_shared<engine::Mesh>();
        mesh->vertices = {{-0.5f, -0.5f, 0.0f}, {-0.5f, 0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}, {0.5f, -0.5f, 0.0f}};
        mesh->uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        mesh->triangles = {0, 1, 2, 0, 2, 3};
        return mesh;
    }

    static engine::PhysicsMesh ColliderQuad()
    {
        // The same corners and texture coordinates as the drawn quad, so a touch hits the pixel
        // seen under it.
        const auto quad = RenderQuad();
        return {quad->vertices, quad->uv, quad->triangles};
    }

    static std::shared_ptr<engine::Texture> Mask(int width, int height, engine::Color color = engine::Color::White())
    {
        return std::make_shared<engine::Texture>(width, height, color);
    }

    // Inactive, so a test sets its fields before the first frame; Activate starts it.
    HyperOekakiPaintManager& Canvas(bool withRenderer = true)
    {
        engine::GameObject& go = engine::GameObject::Create("Canvas");
        go.SetActive(false);
        go.GetTransform().SetLocalScale({2.0f, 1.5f, 1.0f});
        if (withRenderer)
        {
            go.AddComponent<engine::MeshFilter>().mesh = RenderQuad();
            go.AddComponent<engine::MeshRenderer>();
        }
        go.AddComponent<engine::MeshCollider3D>().SetMesh(ColliderQuad());
        auto& painter = go.AddComponent<HyperOekakiPaintManager>();
        // A single-pixel mask lets a test see each rainbow stamp on its own pixel.
        painter.rainbowBrush = Mask(1, 1);
        painter.brush = Mask(5, 5);
        return painter;
    }

    HyperOekakiBrushTexMaker& Layer(HyperOekakiPaintManager& canvas)
    {
        engine::GameObject& go = engine::GameObject::Create("Layer");
        go.SetActive(false);
        // Slightly nearer to the camera than the canvas. The layer gets no collider, so a touch
        // still hits the canvas behind it.
        go.GetTransform().SetPosition({0.0f, 0.0f, -0.01f});
        go.GetTransform().SetLocalScale({2.0f, 1.5f, 1.0f});
        go.AddComponent<engine::MeshFilter>().mesh = RenderQuad();
        go.AddComponent<engine::MeshRenderer>().sortingOrder = 1;
        auto& layer = go.AddComponent<HyperOekakiBrushTexMaker>();
        layer.brush = Mask(3, 3);
        canvas.texMaker.Reset(&layer);
        return layer;
    }

    // Two-pixel stripes of red and green.
    static std::shared_ptr<engine::Texture> Stripes()
    {
        auto pattern = std::make_shared<engine::Texture>(2, 1);
        pattern->SetPixel(0, 0, {1, 0, 0, 1});
        pattern->SetPixel(1, 0, {0, 1, 0, 1});
        return pattern;
    }

    void Activate(engine::Component& component)
    {
        component.GetGameObject().SetActive(true);
        // Runs the first frame, so the component has started by the time a test goes on.
        app->Frame();
    }

    // One frame with a touch of finger 1 at a canvas pixel.
    void Touch(engine::TouchAction action, glm::vec2 canvasPoint)
    {
        engine::Input::InjectTouch(1, action, canvasPoint + CANVAS_ON_SCREEN);
        app->Frame();
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            app->Frame();
    }

    static Rgba At(const std::vector<std::uint8_t>& pixels, int width, int x, int y)
    {
        // Rows follow one another from the bottom, four bytes a pixel: (10, 2) at width 200 is
        // pixel 410, byte 1640.
        const std::size_t i = static_cast<std::size_t>(x + y * width) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
    }
    static Rgba At(const HyperOekakiPaintManager& canvas, int x, int y)
    {
        return At(canvas.pixels, canvas.texWidth, x, y);
    }
    static Rgba At(const HyperOekakiBrushTexMaker& layer, int x, int y)
    {
        return At(layer.pixels, layer.texWidth, x, y);
    }

    static constexpr Rgba EMPTY{0, 0, 255, 0}; // the untouched canvas

    std::unique_ptr<engine::Application> app;
    std::unique_ptr<engine::InputSystem> input;
};
