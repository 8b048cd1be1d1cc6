#pragma once

#include "cards/Elevator/IElevatorOnChangeState.h"
#include "core/audio/AudioHandle.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "touch/vyx/VyxBehaviour.h"

#include <memory>
#include <optional>

// Food on the first floor: a tap eats it, and it is back when the car next leaves.
class ElevatorFood : public VyxBehaviour, public IElevatorOnChangeState
{
    ENGINE_TYPE(ElevatorFood, VyxBehaviour)
public:
    std::shared_ptr<engine::AudioClip> clip;
    std::optional<AudioHandle> handle;

    // Its pictures, colliders and touch, hidden ones included, so the food comes back whatever is shown now.
    void SetShown(bool shown);

    void OnTouchBegan(engine::PointerEventData& eventData) override;
    void OnChangeState(ElevatorState prevState, ElevatorState nextState) override;
};
