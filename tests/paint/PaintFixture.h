/*
 * Runs a painter against simulated screen, input and frames, so paint tests need no window. SetUp
 * builds the application, its input system and the camera; a test then calls Painter() for a
 * canvas and drives it with the mouse and key helpers, which inject input and run the frames that
 * make the painter see it. Results are read back with Pixel(). Screen, Input and PhysicsSettings
 * hold global state, so SetUp and TearDown reset them to keep one test from leaking into the next.
 */
#pragma once

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics2d/PhysicsSettings.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Screen.h"
#include "paint/SmudgelCustom.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

// A headless 400 x 300 screen with an orthographic main camera at z = -10. The painter's canvas object is made
// by Painter(): with the default canvasSizeAdjust (-32, 0), scaled by 300 / 480, the canvas is 380 x 300 and
// its quad covers screen x 0..380, so screen pixel (x, y) paints canvas pixel (x, y).
class PaintFixture : public ::testing::Test
{
protected:
    static constexpr int SCREEN_W = 400;
    static constexpr int SCREEN_H = 300;
    static constexpr int CANVAS_W = 380;
    static constexpr int CANVAS_H = 300;

    void SetUp() override
    {
        engine::PhysicsSettings::ResetToDefaults();
        engine::Screen::Reset();
        engine::Screen::SetSize(SCREEN_W, SCREEN_H);
        app = std::make_unique<engine::Application>();
        input = std::make_unique<engine::InputSystem>(false);
        app->AddSystem(*input);
        app->CreateScene("paint");
        app->Frame();
        engine::GameObject& cam = engine::GameObject::Create("Main Camera");
        cam.SetTag(engine::Camera::MAIN_TAG);
        cam.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
        camera = &cam.AddComponent<engine::Camera>();
        // Half the view height in world units: 3 units cover 300 pixels, so 100 pixels are one
        // unit and screen x 0 to 400 is world x -2 to 2.
        camera->orthographicSize = 1.5f;
    }

    void TearDown() override
    {
        // The application refers to the input system, so it lets go of it and is destroyed first.
        // Left to the destructor, the members would go in reverse order, input before app.
        app->RemoveSystem(*input);
        app.reset();
        input.reset();
        engine::Input::Reset();
        engine::Screen::Reset();
    }

    // The canvas object, inactive while `configure` sets the painter's fields, then activated (set-up runs).
    SmudgelCustom& Painter(const std::function<void(SmudgelCustom&)>& configure = {},
                           const std::function<void(engine::GameObject&)>& build = {}, bool withRenderer = true)
    {
        engine::GameObject& canvas = engine::GameObject::Create("Canvas");
        canvas.SetActive(false);
        canvas.AddComponent<engine::MeshFilter>();
        if (withRenderer)
            canvas.AddComponent<engine::MeshRenderer>().sharedMaterial = std::make_shared<engine::Material>("Paper");
        // Runs before the painter exists, so it can change the material or add components that
        // set-up will find.
        if (build)
            build(canvas);
        auto& painter = canvas.AddComponent<SmudgelCustom>();
        painter.paintLayerMask = 1;
        painter.useCustomBrushes = false;
        // Comes after the two defaults above, so a test can override them.
        if (configure)
            configure(painter);
        canvas.SetActive(true);
        return painter;
    }

    // The half puts the point in the middle of the pixel, so rounding errors in the ray to the
    // canvas cannot tip it into a neighbour.
    static glm::vec2 At(int x, int y) { return {static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}; }

    void MouseDown(glm::vec2 screen)
    {
        // The move goes in before the button, so the press is already at its new place in the
        // frame that sees it.
        engine::Input::InjectMouseMove(screen);
        engine::Input::InjectMouseButton(0, true);
        app->Frame();
    }
    void MouseMove(glm::vec2 screen)
    {
        engine::Input::InjectMouseMove(screen);
        app->Frame();
    }
    void MouseUp()
    {
        engine::Input::InjectMouseButton(0, false);
        app->Frame();
    }
    void Key(const char* name)
    {
        engine::Input::InjectKey(name, true);
        app->Frame();
        // The release gets its own frame, so a later Key() with the same name is a new press.
        engine::Input::InjectKey(name, false);
        app->Frame();
    }

    static Color32 Pixel(const SmudgelCustom& p, int x, int y) { return p.PixelAt(x, y); }

    std::unique_ptr<engine::Application> app;
    std::unique_ptr<engine::InputSystem> input;
    engine::Camera* camera = nullptr;
    // Constructed with the fixture, before SetUp, so it also holds what a painter logs during its
    // set-up.
    engine::CaptureLog log;
};

inline void PrintTo(const Color32& c, std::ostream* os)
{
    *os << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}
