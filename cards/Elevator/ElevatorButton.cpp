/*
 * Sends a press to ElevatorMain and sets its lamp from the state changes that come back. The press
 * itself lights nothing, so a button the car ignores stays as it was.
 */
#include "cards/Elevator/ElevatorButton.h"

#include "cards/Elevator/ElevatorMain.h"
#include "engine/object/Objects.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"

ENGINE_DEFINE_TYPE(ElevatorButton)

void ElevatorButton::Describe(engine::TypeBuilder<ElevatorButton>& type)
{
    type.Field("buttonIndex", &ElevatorButton::buttonIndex);
}

void ElevatorButton::OnTouchBegan(engine::PointerEventData& eventData)
{
    engine::Log::Info("button" + std::to_string(buttonIndex));
    if (!_main)
        _main = engine::FindObjectOfType<ElevatorMain>();
    if (ElevatorMain* main = _main.Get())
        main->OnButtounPush(buttonIndex);
    VyxBehaviour::OnTouchBegan(eventData);
}

void ElevatorButton::OnChangeState(ElevatorState, ElevatorState nextState)
{
    // Heaven and hell leave the lamps alone, so the floor called before the wild ride stays lit
    // throughout it.
    if (ElevatorState::IsHeavenOrHell(nextState.tgtFloor))
        return;
    if (!_activeObjectSelector)
        _activeObjectSelector = GetComponent<ActiveObjectSelector>();
    if (_activeObjectSelector)
        _activeObjectSelector->SelectObjectByIndex(nextState.tgtFloor == buttonIndex ? 1 : 0);
}
