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
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Application.h"
#include "shell/ToolMenu.h"
#include "touch/VyxElement.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// A card scene of 20 frames a second on a headless 400 x 300 screen: an orthographic camera with a 2D ray caster,
// 100 pixels a unit, so world (0, 0) is pixel (200, 150). The tool bar's shared flags start off in each test.
class ShellTouchFixture : public ::testing::Test
{
protected:
    static constexpr float FRAME = 0.05f;

    void SetUp() override
    {
        ToolMenu::NameHidden = false;
        ToolMenu::ColorSilhouette = false;
        engine::Screen::Reset();
        engine::Screen::SetSize(400, 300);
        engine::ApplicationSettings settings;
        settings.frameTime = FRAME;
        app = std::make_unique<engine::Application>(settings);
        input = std::make_unique<engine::InputSystem>(false);
        app->AddSystem(*input);
        app->CreateScene("Card");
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
        ToolMenu::NameHidden = false;
        ToolMenu::ColorSilhouette = false;
    }

    // A bare tool bar: its buttons are not needed to reach its handlers.
    static ToolMenu& ToolBar() { return engine::GameObject::Create("CommonMenu").AddComponent<ToolMenu>(); }

    // An inactive touchable box with a sprite renderer at the origin; add the component, then activate it.
    static engine::GameObject& Piece(const std::string& name)
    {
        engine::GameObject& go = engine::GameObject::Create(name);
        go.SetActive(false);
        go.AddComponent<engine::BoxCollider2D>().SetSize({0.8f, 0.8f});
        go.AddComponent<VyxElement>();
        go.AddComponent<engine::SpriteRenderer>();
        return go;
    }

    void Touch(engine::TouchAction action, glm::vec2 world = {0.0f, 0.0f})
    {
        engine::Input::InjectTouch(1, action, world * 100.0f + glm::vec2(200.0f, 150.0f));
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
