#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

// A hint panel for parents that shows for a few seconds of game time and then hides itself.
class ParentalGatePanel : public engine::Behaviour
{
    ENGINE_TYPE(ParentalGatePanel, engine::Behaviour)
public:
    static constexpr float SHOW_SECONDS = 5.0f;

    engine::Ref<engine::GameObject> rootObject;
    float showTime = 0.0f; // seconds left

    void Show();
    void Hide();

protected:
    void Update() override;
};
