#pragma once

#include "cards/Elevator/IElevatorOnChangeState.h"
#include "engine/object/Ref.h"
#include "touch/sequence/ActiveObjectSelector.h"
#include "touch/vyx/VyxBehaviour.h"

class ElevatorMain;

// A floor button: pressed, it calls its floor; lit while its floor is the target.
class ElevatorButton : public VyxBehaviour, public IElevatorOnChangeState
{
    ENGINE_TYPE(ElevatorButton, VyxBehaviour)
public:
    int buttonIndex = 1;

    void OnTouchBegan(engine::PointerEventData& eventData) override;
    void OnChangeState(ElevatorState prevState, ElevatorState nextState) override;

private:
    engine::Ref<ElevatorMain> _main;
    engine::Ref<ActiveObjectSelector> _activeObjectSelector;
};
