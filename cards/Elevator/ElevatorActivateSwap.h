#pragma once

#include "engine/object/Ref.h"
#include "touch/sequence/ActiveObjectSelector.h"
#include "touch/vyx/VyxBehaviour.h"

// A switch: its second look while pressed, its first again when let go.
class ElevatorActivateSwap : public VyxBehaviour
{
    ENGINE_TYPE(ElevatorActivateSwap, VyxBehaviour)
public:
    void OnTouchBegan(engine::PointerEventData& eventData) override;
    void OnTouchEnd(engine::PointerEventData& eventData) override;

private:
    void Select(int index);

    engine::Ref<ActiveObjectSelector> _activeObjectSelector;
};
