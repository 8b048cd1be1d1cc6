/*
 * Holds the car's state as three values, target floor, current floor and moveState, which
 * CurrentState packs for the observers. The setters store one value and notify at once; writing a
 * field directly tells nobody until TriggerOnChangeState runs.
 */
#pragma once

#include "cards/Elevator/IElevatorOnChangeState.h"
#include "core/audio/AudioHandle.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "touch/motion/PosWiggler.h"
#include "touch/sequence/ActiveObjectSelector.h"

#include <memory>
#include <optional>
#include <string>

// The car: opens, waits for a button, closes and travels a floor every half second, and tells every part of the
// card of each change. Six presses on the way make it run wild to heaven or hell.
class ElevatorMain : public engine::Behaviour, public IElevatorOnChangeState
{
    ENGINE_TYPE(ElevatorMain, engine::Behaviour)
public:
    static constexpr int AOS_NONE_INDEX = 7; // the floor selector's empty slot
    // Slots 0 to 6 for the floors plus the empty one.
    static constexpr int FLOOR_SLOTS = 8;
    static constexpr float START_SECONDS = 0.2f;
    static constexpr float OPENING_SECONDS = 1.0f;
    static constexpr float CLOSING_SECONDS = 1.0f;
    // Also the wait at the target before the doors open.
    static constexpr float FLOOR_SECONDS = 0.5f;
    static constexpr float BOB_HEIGHT = 0.05f;
    static constexpr float BOB_PER_SECOND = 3.0f;
    static constexpr int WILD_PRESSES = 6;
    static constexpr float WIGGLE_AMP = 0.2f;
    static constexpr float WIGGLE_FREQ = 10.0f;

    // Presses counted while moving, towards WILD_PRESSES.
    int buttounCount = 0;
    int tgtFloor = ElevatorState::FLOOR_ONE;
    int currentFloor = ElevatorState::FLOOR_ONE;
    std::string moveState = ElevatorState::ELEVATOR_START;
    // The state last announced; it moves on after the observers have been told.
    ElevatorState prevState;
    // Seconds since the last notification, compared with the limits above.
    float elapsedSeconds = 0.0f;
    // Restarts together with elapsedSeconds but feeds just the bob.
    float elapsedSecondsForMove = 0.0f;
    std::shared_ptr<engine::AudioClip> jogokuBGClip;
    // Kept from the start of the hell loop so that it can be stopped later.
    std::optional<AudioHandle> bgHandle;
    std::shared_ptr<engine::AudioClip> elevatorBellClip;

    int TgtFloor() const { return tgtFloor; }
    void SetTgtFloor(int floor);
    int CurrentFloor() const { return currentFloor; }
    void SetCurrentFloor(int floor);
    const std::string& MoveState() const { return moveState; }
    void SetMoveState(const std::string& state);
    ElevatorState CurrentState() const { return ElevatorState(tgtFloor, currentFloor, moveState); }

    void TriggerOnChangeState();
    void OnButtounPush(int index);
    // Called from Update in both travelling states: once the wait is over, it moves the car one
    // floor or starts the opening.
    void CheckHeavenOrHell();

    void OnChangeState(ElevatorState prevState, ElevatorState nextState) override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    PosWiggler* Wiggler();
    ActiveObjectSelector* Floors();
    void ShowFloor(int index);

    // Both references are filled on first use and can stay empty, so callers test the pointers
    // they get.
    engine::Ref<PosWiggler> _posWiggler;
    engine::Ref<ActiveObjectSelector> _activeObjectSelector;
};
