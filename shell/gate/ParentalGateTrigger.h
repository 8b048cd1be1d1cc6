#pragma once

#include "engine/input/PointerHandlers.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/runtime/HandlerList.h"

#include <limits>

// Guards a button meant for parents: its click listeners run only once it has been held for more than waitTime
// seconds of game time, while the finger is still down. A small hint shows while it is held.
class ParentalGateTrigger : public engine::Behaviour,
                            public engine::IPointerDownHandler,
                            public engine::IPointerUpHandler,
                            public engine::IPointerClickHandler
{
    ENGINE_TYPE(ParentalGateTrigger, engine::Behaviour)
public:
    static constexpr float waitTime = 3.0f;
    static constexpr float NO_PRESS = std::numeric_limits<float>::max();

    engine::HandlerList<> onClick; // the button's own listeners, taken over just before the first frame
    float downTime = NO_PRESS;     // game time of the pending press
    bool invoked = false;
    bool pressed = false;
    engine::Ref<engine::GameObject> parentalGateS; // may be none

    float PressTime() const;
    void ShowParentalGateSmall(bool enable);

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnPointerClick(engine::PointerEventData& eventData) override;

protected:
    void Start() override;
    void Update() override;
};
