#pragma once

#include "engine/object/Ref.h"
#include "touch/sequence/ActiveObjectSelector.h"
#include "touch/vyx/VyxBehaviour.h"

// A lamp that shows its looks in turn, one more each tap.
class ElevatorActivateCyclic : public VyxBehaviour
{
    ENGINE_TYPE(ElevatorActivateCyclic, VyxBehaviour)
public:
    int curIndex = 0;

    void OnTouchBegan(engine::PointerEventData& eventData) override;

private:
    engine::Ref<ActiveObjectSelector> _activeObjectSelector;
};
