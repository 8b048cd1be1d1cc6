/*
 * Declares a door that takes touches and is also told of elevator changes; its state, clips and
 * voice handle are public, while the animation player is found on demand and cached privately.
 */
#pragma once

#include "cards/Elevator/IElevatorOnChangeState.h"
#include "core/audio/AudioHandle.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/Ref.h"
#include "engine/object/TypeFwd.h"
#include "touch/sequence/SequencialObjectController.h"
#include "touch/vyx/VyxBehaviour.h"

#include <memory>
#include <optional>

// The restaurant's door on the second floor: a tap opens it with a welcome, the next closes it with thanks.
class ElevatorRestaurantDoor : public VyxBehaviour, public IElevatorOnChangeState
{
    ENGINE_TYPE(ElevatorRestaurantDoor, VyxBehaviour)
public:
    // Taps and finished sequences step through the values in order, 0 to 3 and back to 0. OPENING
    // and CLOSING last as long as their sequences; the other two wait for a tap.
    enum class ElevatorRestaurantDoorState
    {
        OPENING = 0,
        OPENED = 1,
        CLOSING = 2,
        CLOSED = 3,
    };

    ElevatorRestaurantDoorState doorState = ElevatorRestaurantDoorState::CLOSED;
    std::shared_ptr<engine::AudioClip> welcomeClipJa;
    std::shared_ptr<engine::AudioClip> welcomeClipEn;
    std::shared_ptr<engine::AudioClip> welcomeClipCn;
    std::shared_ptr<engine::AudioClip> thanksClipJa;
    std::shared_ptr<engine::AudioClip> thanksClipEn;
    std::shared_ptr<engine::AudioClip> thanksClipCn;
    // The channel of the last voice, handed back to SoundClip for the next one.
    std::optional<AudioHandle> handle;

    // Stores the state and plays its sequence, with the welcome on opening and the thanks on closing.
    void ChangeDoorState(ElevatorRestaurantDoorState state);
    static const char* SequenceName(ElevatorRestaurantDoorState state);

    void OnTouchBegan(engine::PointerEventData& eventData) override;
    // May cut an opening or closing short, since it does not wait for the sequence.
    void OnChangeState(ElevatorState prevState, ElevatorState nextState) override;

protected:
    void Start() override;
    void Update() override;

private:
    SequencialObjectController* Player();

    engine::Ref<SequencialObjectController> _sequencialObjectController;
};

// A new state needs an entry here and a case in SequenceName, which otherwise answers "closed".
ENGINE_ENUM_NAMES(ElevatorRestaurantDoor::ElevatorRestaurantDoorState,
                  {ElevatorRestaurantDoor::ElevatorRestaurantDoorState::OPENING, "OPENING"},
                  {ElevatorRestaurantDoor::ElevatorRestaurantDoorState::OPENED, "OPENED"},
                  {ElevatorRestaurantDoor::ElevatorRestaurantDoorState::CLOSING, "CLOSING"},
                  {ElevatorRestaurantDoor::ElevatorRestaurantDoorState::CLOSED, "CLOSED"})
