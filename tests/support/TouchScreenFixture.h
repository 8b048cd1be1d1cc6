#pragma once

#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Physics2DRaycaster.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Screen.h"
#include "engine/runtime/Time.h"
#include "tests/support/HeadlessRun.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// A headless run (without drawing or sound) on a 400 x 300 screen, an orthographic camera at z = -10 with a 2D ray
// caster, 100 pixels a unit, so world (0, 0) is pixel (200, 150); a 10-pixel drag threshold. Each fixture opens its
// own scene in SetUp.
class TouchScreenFixture : public ::testing::Test
{
public:
    // The main camera and the event system, in the scene open now; for fixtures that run their own application.
    static engine::Camera& AddCameraAndEventSystem()
    {
        engine::GameObject& cam = engine::GameObject::Create("Main Camera");
        cam.SetTag(engine::Camera::MAIN_TAG);
        cam.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
        engine::Camera& camera = cam.AddComponent<engine::Camera>();
        camera.orthographicSize = 1.5f;
        cam.AddComponent<engine::Physics2DRaycaster>();
        engine::GameObject::Create("EventSystem").AddComponent<engine::EventSystem>().pixelDragThreshold = 10;
        return camera;
    }

    static glm::vec2 Pixel(glm::vec2 world) { return world * 100.0f + glm::vec2(200.0f, 150.0f); }

protected:
    // A physics step above 0 replaces the one the new application's clock starts with.
    engine::Camera& OpenTouchScene(const std::string& scene, engine::ApplicationSettings settings = {},
                                   float physicsStep = 0.0f)
    {
        HeadlessRunOptions options = HeadlessRunOptions::Bare(400, 300);
        options.settings = settings;
        run.reset();
        run = std::make_unique<HeadlessRun>(std::move(options));
        app = &run->app;
        if (physicsStep > 0.0f)
            engine::Time::SetPhysicsStep(physicsStep);
        app->CreateScene(scene);
        app->Frame();
        return AddCameraAndEventSystem();
    }

    void TearDown() override
    {
        app = nullptr;
        run.reset();
    }

    void Touch(engine::TouchAction action, glm::vec2 world = {0.0f, 0.0f})
    {
        engine::Input::InjectTouch(1, action, Pixel(world));
        app->Frame();
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            app->Frame();
    }

    std::unique_ptr<HeadlessRun> run;
    engine::Application* app = nullptr; // the run's
};
