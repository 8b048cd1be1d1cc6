#pragma once

#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Physics2DRaycaster.h"
#include "engine/input/Screen.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Random.h"
#include "touch/VyxElement.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// A headless 400 x 300 screen seen by an orthographic camera with a 2D ray caster, 100 pixels a unit, so world
// (0, 0) is pixel (200, 150); touchable boxes are pressed and released by injected touches.
class VyxTouchFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::Screen::Reset();
        engine::Screen::SetSize(400, 300);
        app = std::make_unique<engine::Application>();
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
        engine::Random::Replace(nullptr);
    }

    // A touchable box at the world origin.
    static engine::GameObject& Touchable(const std::string& name)
    {
        engine::GameObject& go = engine::GameObject::Create(name);
        go.AddComponent<engine::BoxCollider2D>().SetSize({0.8f, 0.8f});
        go.AddComponent<VyxElement>();
        return go;
    }

    void Touch(engine::TouchAction action, glm::vec2 world = {0.0f, 0.0f})
    {
        engine::Input::InjectTouch(1, action, world * 100.0f + glm::vec2(200.0f, 150.0f));
        app->Frame();
    }
    void Press() { Touch(engine::TouchAction::Down); }
    void Release() { Touch(engine::TouchAction::Up); }
    void Tap()
    {
        Press();
        Release();
    }

    std::unique_ptr<engine::Application> app;
    std::unique_ptr<engine::InputSystem> input;
};
