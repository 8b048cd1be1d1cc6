/*
 * Gives UI tests a ready canvas with a raycaster, plus the means to place rectangles on it and
 * touch them. SetUp builds the canvas on top of what the base fixture prepares, Ui hangs
 * rectangles under it or under each other, and Tap drives one touch through two frames. A test
 * therefore builds its tree first and taps afterwards.
 */
#pragma once

#include "engine/object/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/input/PointerFixture.h"

#include <glm/vec2.hpp>

#include <string>

// The pointer fixture with an overlay canvas of one unit a pixel over the whole 400 x 300 screen.
class UiFixture : public PointerFixture
{
protected:
    void SetUp() override
    {
        PointerFixture::SetUp();
        engine::GameObject& go = engine::GameObject::Create("Canvas");
        canvas = &go.AddComponent<engine::Canvas>();
        auto& scaler = go.AddComponent<engine::CanvasScaler>();
        scaler.uiScaleMode = engine::ScaleMode::ConstantPixelSize;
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
        // The two fields are written directly, so Apply comes after both. Y grows upwards: {50,
        // -20} under the canvas puts the centre at pixel (250, 130).
        rect.Apply();
        return rect;
    }

    void Tap(glm::vec2 pixel)
    {
        engine::Input::InjectTouch(1, engine::TouchAction::Down, pixel);
        app->Frame();
        engine::Input::InjectTouch(1, engine::TouchAction::Up, pixel);
        app->Frame();
    }

    engine::Canvas* canvas = nullptr;
};
