#pragma once

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Time.h"
#include "tests/support/TouchScreenFixture.h"
#include "touch/vyx/VyxElement.h"

// The touch screen of TouchScreenFixture with one physics step per frame and no gravity.
class TouchSceneFixture : public TouchScreenFixture
{
protected:
    static constexpr float STEP = 1.0f / 64.0f;

    void SetUp() override
    {
        engine::ApplicationSettings settings;
        settings.frameTime = STEP;
        OpenTouchScene("Touch", settings, STEP);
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
};
