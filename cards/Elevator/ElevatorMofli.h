#pragma once

#include "cards/Elevator/ElevatorMofliSoundSet.h"
#include "cards/Elevator/IElevatorOnChangeState.h"
#include "engine/object/Ref.h"
#include "touch/sequence/ActiveObjectSelector.h"
#include "touch/vyx/VyxBehaviour.h"

#include <optional>
#include <vector>

class ElevatorMain;

// The Mofli riding the car: a line about each floor as the doors open, and a scream on the wild ride.
class ElevatorMofli : public VyxBehaviour, public IElevatorOnChangeState
{
    ENGINE_TYPE(ElevatorMofli, VyxBehaviour)
public:
    static constexpr int FLOOR_COUNT = 7;
    static constexpr int POSE_RIDING = 0;
    static constexpr int POSE_OPENED = 1;
    static constexpr int POSE_WILD = 2;
    static constexpr int POSE_BEYOND = 3; // opened in heaven or hell

    std::vector<ElevatorMofliSoundSet> soundSets; // by floor, hell to heaven
    ElevatorMofliSoundSet uohSound;
    std::optional<AudioHandle> handle;

    void OnTouchBegan(engine::PointerEventData& eventData) override;
    void OnChangeState(ElevatorState prevState, ElevatorState nextState) override;

protected:
    void Awake() override;

private:
    ElevatorMain* Main();
    void SelectPose(int pose);
    void SayFloorLine();

    engine::Ref<ElevatorMain> _main;
    engine::Ref<ActiveObjectSelector> _activeObjectSelector;
};
