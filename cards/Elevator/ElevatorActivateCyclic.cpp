/*
 * Each touch advances curIndex through the selector's list and shows that entry.
 */
#include "cards/Elevator/ElevatorActivateCyclic.h"

#include "engine/object/GameObject.h"
#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(ElevatorActivateCyclic)

void ElevatorActivateCyclic::Describe(engine::TypeBuilder<ElevatorActivateCyclic>& type)
{
    type.Field("curIndex", &ElevatorActivateCyclic::curIndex);
}

void ElevatorActivateCyclic::OnTouchBegan(engine::PointerEventData&)
{
    if (!_activeObjectSelector)
        _activeObjectSelector = GetComponent<ActiveObjectSelector>();
    // An empty list has to stop here, since the remainder below would divide by zero.
    if (!_activeObjectSelector || _activeObjectSelector->objArray.empty())
        return;
    // With three objects, index 2 goes to (2 + 1) % 3 = 0.
    curIndex = (curIndex + 1) % static_cast<int>(_activeObjectSelector->objArray.size());
    _activeObjectSelector->SelectObjectByIndex(curIndex);
}
