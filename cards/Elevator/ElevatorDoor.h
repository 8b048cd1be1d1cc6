#pragma once

#include "cards/Elevator/IElevatorOnChangeState.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "touch/sequence/SequencialObjectController.h"

// The car's doors: they slide open as the car opens and shut as it closes.
class ElevatorDoor : public engine::Behaviour, public IElevatorOnChangeState
{
    ENGINE_TYPE(ElevatorDoor, engine::Behaviour)
public:
    static constexpr const char* OPENING_SEQUENCE = "opening";
    static constexpr const char* CLOSING_SEQUENCE = "closing";

    void OnChangeState(ElevatorState prevState, ElevatorState nextState) override;

private:
    engine::Ref<SequencialObjectController> _sequencialObjectController;
};
