/*
 * Runs a four-state door in which every change goes through ChangeDoorState, which stores the
 * state and starts the sequence of that name. Taps begin the opening and the closing, and Update
 * completes them once the player has stopped. When the elevator starts moving, the door goes
 * straight to closed from whatever state it is in.
 */
#include "cards/Elevator/ElevatorRestaurantDoor.h"

#include "cards/Elevator/ElevatorMofliSoundSet.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(ElevatorRestaurantDoor)

using DoorState = ElevatorRestaurantDoor::ElevatorRestaurantDoorState;

void ElevatorRestaurantDoor::Describe(engine::TypeBuilder<ElevatorRestaurantDoor>& type)
{
    type.Field("welcomeClipJa", &ElevatorRestaurantDoor::welcomeClipJa)
        .Field("welcomeClipEn", &ElevatorRestaurantDoor::welcomeClipEn)
        .Field("welcomeClipCn", &ElevatorRestaurantDoor::welcomeClipCn)
        .Field("thanksClipJa", &ElevatorRestaurantDoor::thanksClipJa)
        .Field("thanksClipEn", &ElevatorRestaurantDoor::thanksClipEn)
        .Field("thanksClipCn", &ElevatorRestaurantDoor::thanksClipCn);
}

const char* ElevatorRestaurantDoor::SequenceName(DoorState state)
{
    switch (state)
    {
    case DoorState::OPENING:
        return "opening";
    case DoorState::OPENED:
        return "opened";
    case DoorState::CLOSING:
        return "closing";
    // CLOSED shares the final return with values outside the enum, so there is a name for every
    // input.
    case DoorState::CLOSED:
        break;
    }
    return "closed";
}

SequencialObjectController* ElevatorRestaurantDoor::Player()
{
    // Looked up on first need and kept. Callers check for null, as the object may lack the
    // component.
    if (!_sequencialObjectController)
        _sequencialObjectController = GetComponent<SequencialObjectController>();
    return _sequencialObjectController.Get();
}

void ElevatorRestaurantDoor::ChangeDoorState(DoorState state)
{
    doorState = state;
    if (SequencialObjectController* player = Player())
        player->PlaySequence(std::string(SequenceName(state)));
    // Passing the old handle puts each voice on the channel of the one before. The clips must
    // follow the struct's field order Ja, En, Cn; a swap would still compile and speak the wrong
    // language.
    if (state == DoorState::OPENING)
        handle = ElevatorMofliSoundSet{welcomeClipJa, welcomeClipEn, welcomeClipCn}.SoundClip(handle);
    else if (state == DoorState::CLOSING)
        handle = ElevatorMofliSoundSet{thanksClipJa, thanksClipEn, thanksClipCn}.SoundClip(handle);
}

void ElevatorRestaurantDoor::Start()
{
    ChangeDoorState(DoorState::CLOSED);
}

void ElevatorRestaurantDoor::Update()
{
    SequencialObjectController* player = Player();
    // A stopped player means that the current sequence has ended, which matters to the two passing
    // states below.
    if (!player || player->isPlaying)
        return;
    if (doorState == DoorState::OPENING)
        ChangeDoorState(DoorState::OPENED);
    else if (doorState == DoorState::CLOSING)
        ChangeDoorState(DoorState::CLOSED);
}

void ElevatorRestaurantDoor::OnTouchBegan(engine::PointerEventData&)
{
    // A tap during OPENING or CLOSING matches neither branch, so a sequence under way is not
    // restarted.
    if (doorState == DoorState::CLOSED)
        ChangeDoorState(DoorState::OPENING);
    else if (doorState == DoorState::OPENED)
        ChangeDoorState(DoorState::CLOSING);
}

void ElevatorRestaurantDoor::OnChangeState(ElevatorState, ElevatorState nextState)
{
    // CLOSED has no voice, so a door shut by the departing car gives no thanks.
    if (nextState.moveState == ElevatorState::ELEVATOR_MOVING)
        ChangeDoorState(DoorState::CLOSED);
}
