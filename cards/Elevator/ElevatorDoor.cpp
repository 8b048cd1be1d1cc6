/*
 * Plays a door sequence when the car starts to open or close, and lets its other state changes
 * pass.
 */
#include "cards/Elevator/ElevatorDoor.h"

#include "engine/object/GameObject.h"
#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(ElevatorDoor)

void ElevatorDoor::Describe(engine::TypeBuilder<ElevatorDoor>&) {}

void ElevatorDoor::OnChangeState(ElevatorState prevState, ElevatorState nextState)
{
    if (!_sequencialObjectController)
        _sequencialObjectController = GetComponent<SequencialObjectController>();
    if (!_sequencialObjectController)
        return;
    // The car also notifies when just a floor number changes, so the previous state is passed
    // along with the next one.
    if (ElevatorState::Became(prevState, nextState, ElevatorState::ELEVATOR_OPENING))
        _sequencialObjectController->PlaySequence(std::string(OPENING_SEQUENCE));
    else if (ElevatorState::Became(prevState, nextState, ElevatorState::ELEVATOR_CLOSING))
        _sequencialObjectController->PlaySequence(std::string(CLOSING_SEQUENCE));
}
