/*
 * Shows the selector's entry 1 on touch and entry 0 on release.
 */
#include "cards/Elevator/ElevatorActivateSwap.h"

#include "engine/object/GameObject.h"
#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(ElevatorActivateSwap)

void ElevatorActivateSwap::Describe(engine::TypeBuilder<ElevatorActivateSwap>&) {}

void ElevatorActivateSwap::Select(int index)
{
    // Looked up on first use and then kept; while no selector is found, touches change nothing and
    // the next one looks again.
    if (!_activeObjectSelector)
        _activeObjectSelector = GetComponent<ActiveObjectSelector>();
    if (_activeObjectSelector)
        _activeObjectSelector->SelectObjectByIndex(index);
}

void ElevatorActivateSwap::OnTouchBegan(engine::PointerEventData&)
{
    Select(1);
}

void ElevatorActivateSwap::OnTouchEnd(engine::PointerEventData&)
{
    Select(0);
}
