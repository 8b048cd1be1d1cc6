#pragma once

#include "engine/object/GameObject.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Application.h"
#include "shell/toolbar/ToolMenu.h"
#include "tests/support/TouchScreenFixture.h"
#include "touch/vyx/VyxElement.h"

#include <string>

// A card scene of 20 frames a second on the touch screen of TouchScreenFixture. The tool bar's shared flags start
// off in each test.
class ShellTouchFixture : public TouchScreenFixture
{
protected:
    static constexpr float FRAME = 0.05f;

    void SetUp() override
    {
        ToolMenu::NameHidden = false;
        ToolMenu::ColorSilhouette = false;
        engine::ApplicationSettings settings;
        settings.frameTime = FRAME;
        OpenTouchScene("Card", settings);
    }

    void TearDown() override
    {
        TouchScreenFixture::TearDown();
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
};
