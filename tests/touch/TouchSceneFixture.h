#pragma once

#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Physics2DRaycaster.h"
#include "engine/input/Screen.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Time.h"
#include "touch/VyxElement.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// A headless 400 x 300 screen, an orthographic camera at z = -10 with a 2D ray caster, 100 pixels a unit, so
// world (0, 0) is pixel (200, 150); a 10-pixel drag threshold; one physics step per frame and no gravity.
class TouchSceneFixture : public ::testing::Test
{
protected:
    static constexpr float STEP = 1.0f / 64.0f;

    void SetUp() override
    {
        engine::Screen::Reset();
        engine::Screen::SetSize(400, 300);
        engine::ApplicationSettings settings;
        settings.frameTime = STEP;
        app = std::make_unique<engine::Application>(settings);
        engine::Time::SetPhysicsStep(STEP);
        input = std::make_unique<engine::InputSystem>(false);
        app->AddSystem(*input);
        app->CreateScene("Touch");
        app->Frame();
        engine::GameObject& cam = engine::GameObject::Create("Main Camera");
        cam.SetTag(engine::Camera::MAIN_TAG);
        cam.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
        cam.AddComponent<engine::Camera>().orthographicSize = 1.5f;
        cam.AddComponent<engine::Physics2DRaycaster>();
        engine::GameObject::Create("EventSystem").AddComponent<engine::EventSystem>().pixelDragThreshold = 10;
    }

    void TearDown() override
    {
        app->RemoveSystem(*input);
        app.reset();
        input.reset();
        engine::Input::Reset();
        engine::Screen::Reset();
        engine::Time::SetPhysicsStep(engine::Time::DEFAULT_PHYSICS_STEP);
    }

    // An inactive touchable box with a weightless dynamic body; add the component under test, set its fields,
    // then activate the object.
    engine::GameObject& Box(glm::vec2 world, float mass = 1.0f)
    {
        engine::GameObject& go = engine::GameObject::Create("box");
        go.SetActive(false);
        go.GetTransform().SetPosition({world.x, world.y, 0.0f});
        go.AddComponent<engine::BoxCollider2D>().SetSize({0.8f, 0.8f});
        engine::Rigidbody2D& body = go.AddComponent<engine::Rigidbody2D>();
        body.SetGravityScale(0.0f);
        body.SetMass(mass);
        go.AddComponent<VyxElement>();
        return go;
    }

    static glm::vec2 Pixel(glm::vec2 world) { return world * 100.0f + glm::vec2(200.0f, 150.0f); }

    void Touch(engine::TouchAction action, glm::vec2 world)
    {
        engine::Input::InjectTouch(1, action, Pixel(world));
        app->Frame();
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            app->Frame();
    }

    std::unique_ptr<engine::Application> app;
    std::unique_ptr<engine::InputSystem> input;
};
