/*
 * Picks one of the selector's three entries from the car's state, 0 for idle, 1 for up and 2 for
 * down, and starts the matching arrow sequence while the car travels.
 */
#include "cards/Elevator/ElevatorGage.h"

#include "engine/object/GameObject.h"
#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(ElevatorGage)

void ElevatorGage::Describe(engine::TypeBuilder<ElevatorGage>& type)
{
    type.Field("upSeq", &ElevatorGage::upSeq).Field("downSeq", &ElevatorGage::downSeq);
}

void ElevatorGage::OnChangeState(ElevatorState prevState, ElevatorState nextState)
{
    if (!ElevatorState::Changed(prevState, nextState))
        return;
    if (!_activeObjectSelector)
        _activeObjectSelector = GetComponent<ActiveObjectSelector>();
    if (!_activeObjectSelector)
        return;
    // Opening, opened and closing all count as idle here.
    if (nextState.moveState != ElevatorState::ELEVATOR_MOVING &&
        nextState.moveState != ElevatorState::ELEVATOR_MOVEFAST)
    {
        _activeObjectSelector->SelectObjectByIndex(0);
        return;
    }
    // The sign of the distance left picks the arrow: from 2 to 5 leaves 3, so up; from 5 to 2
    // leaves -3, so down.
    if (nextState.tgtFloor - nextState.currentFloor <= 0)
    {
        _activeObjectSelector->SelectObjectByIndex(2);
        if (downSeq)
            downSeq->PlaySequence(std::string("down"));
    }
    else
    {
        _activeObjectSelector->SelectObjectByIndex(1);
        if (upSeq)
            upSeq->PlaySequence(std::string("up"));
    }
}
