#pragma once

#include "cards/Elevator/IElevatorOnChangeState.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "touch/sequence/ActiveObjectSelector.h"
#include "touch/sequence/SequencialObjectController.h"

// The gauge over the doors: idle, or an arrow up or down while the car travels.
class ElevatorGage : public engine::Behaviour, public IElevatorOnChangeState
{
    ENGINE_TYPE(ElevatorGage, engine::Behaviour)
public:
    engine::Ref<SequencialObjectController> upSeq;
    engine::Ref<SequencialObjectController> downSeq;

    void OnChangeState(ElevatorState prevState, ElevatorState nextState) override;

private:
    engine::Ref<ActiveObjectSelector> _activeObjectSelector;
};
