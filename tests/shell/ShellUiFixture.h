/*
 * Gives UI tests a canvas whose units are screen pixels, so that a touch can be aimed with the
 * same coordinates that place a rectangle. A test calls OpenUi first, builds its rectangles under
 * the canvas with Ui, then touches them through Finger or Tap.
 */
#pragma once

#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/TouchScreenFixture.h"

#include <string>

// The touch screen of TouchScreenFixture under an overlay canvas of one unit a pixel, its centre at pixel
// (200, 150); frames of a chosen length.
class ShellUiFixture : public TouchScreenFixture
{
protected:
    void OpenUi(float frameTime)
    {
        engine::ApplicationSettings settings;
        settings.frameTime = frameTime;
        OpenTouchScene("Ui", settings);
        engine::GameObject& go = engine::GameObject::Create("Canvas");
        canvas = &go.AddComponent<engine::Canvas>();
        // A fixed pixel size keeps one unit equal to one pixel, which UiPixel relies on.
        go.AddComponent<engine::CanvasScaler>().uiScaleMode = engine::ScaleMode::ConstantPixelSize;
        go.AddComponent<engine::GraphicRaycaster>();
        canvas->UpdateLayout();
    }

    // A rectangle of `size` at `position` from its parent's centre.
    static engine::RectTransform& Ui(const std::string& name, engine::Transform& parent, glm::vec2 size,
                                     glm::vec2 position = {0.0f, 0.0f})
    {
        engine::GameObject& go = engine::GameObject::Create(name, &parent);
        auto& rect = go.AddComponent<engine::RectTransform>();
        rect.sizeDelta = size;
        rect.anchoredPosition = position;
        // Comes after both fields are written, so that the rectangle takes them up without waiting
        // for a frame.
        rect.Apply();
        return rect;
    }

    // A point (10, -20) from the canvas centre is pixel (210, 130).
    static glm::vec2 UiPixel(glm::vec2 ui) { return ui + glm::vec2(200.0f, 150.0f); }

    void Finger(engine::TouchAction action, glm::vec2 ui)
    {
        engine::Input::InjectTouch(1, action, UiPixel(ui));
        app->Frame();
    }
    void Tap(glm::vec2 ui)
    {
        // Press and release take one frame each.
        Finger(engine::TouchAction::Down, ui);
        Finger(engine::TouchAction::Up, ui);
    }

    engine::Canvas* canvas = nullptr;
};
