/*
 * Turns a button's click into a long press. Start moves the button's own listeners into onClick,
 * pointer down notes the game time and shows the hint, and Update runs the listeners once the hold
 * has lasted longer than waitTime. The invoked flag limits each press to one run until the next
 * pointer down clears it, and pointer up ends a press that was too short.
 */
#include "shell/gate/ParentalGateTrigger.h"

#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Button.h"

#include <utility>

ENGINE_DEFINE_TYPE(ParentalGateTrigger)

void ParentalGateTrigger::Describe(engine::TypeBuilder<ParentalGateTrigger>& type)
{
    type.Field("onClick", &ParentalGateTrigger::onClick)
        .Field("parentalGateS", &ParentalGateTrigger::parentalGateS)
        .Operation("ShowParentalGateSmall", &ParentalGateTrigger::ShowParentalGateSmall);
}

void ParentalGateTrigger::Start()
{
    engine::Button* button = GetComponent<engine::Button>();
    if (!button)
        return;
    // A plain click on the button must do nothing; its listeners now wait for the long press.
    onClick = std::exchange(button->onClick, engine::HandlerList<>{});
}

float ParentalGateTrigger::PressTime() const
{
    // NO_PRESS lies far beyond any real game time, so without a pending press the difference is
    // negative and reads as 0 seconds held.
    const double held = engine::Time::time() - static_cast<double>(downTime);
    return held > 0.0 ? static_cast<float>(held) : 0.0f;
}

void ParentalGateTrigger::ShowParentalGateSmall(bool enable)
{
    if (engine::GameObject* hint = parentalGateS.Get())
        hint->SetActive(enable);
}

void ParentalGateTrigger::OnPointerDown(engine::PointerEventData&)
{
    downTime = static_cast<float>(engine::Time::time());
    invoked = false;
    pressed = true;
    ShowParentalGateSmall(true);
}

void ParentalGateTrigger::OnPointerUp(engine::PointerEventData&)
{
    pressed = false;
    ShowParentalGateSmall(false);
}

void ParentalGateTrigger::OnPointerClick(engine::PointerEventData&)
{
    downTime = NO_PRESS;
}

void ParentalGateTrigger::Update()
{
    // The comparison is strict: a hold of exactly 3.0 seconds still waits for a later frame.
    if (!pressed || invoked || PressTime() <= waitTime)
        return;
    onClick.Invoke();
    ShowParentalGateSmall(false);
    downTime = NO_PRESS;
    invoked = true;
}
