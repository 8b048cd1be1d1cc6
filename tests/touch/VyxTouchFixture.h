#pragma once

#include "engine/object/GameObject.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/runtime/Random.h"
#include "tests/support/TouchScreenFixture.h"
#include "touch/vyx/VyxElement.h"

#include <string>

// The touch screen of TouchScreenFixture, where touchable boxes are pressed and released by injected touches.
class VyxTouchFixture : public TouchScreenFixture
{
protected:
    void SetUp() override { OpenTouchScene("Touch"); }

    // A touchable box at the world origin.
    static engine::GameObject& Touchable(const std::string& name)
    {
        engine::GameObject& go = engine::GameObject::Create(name);
        go.AddComponent<engine::BoxCollider2D>().SetSize({0.8f, 0.8f});
        go.AddComponent<VyxElement>();
        return go;
    }

    void Press() { Touch(engine::TouchAction::Down); }
    void Release() { Touch(engine::TouchAction::Up); }
    void Tap()
    {
        Press();
        Release();
    }
};
