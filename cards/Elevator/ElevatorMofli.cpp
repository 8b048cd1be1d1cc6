/*
 * Chooses the rider's pose and voice from the car's notifications. Opened doors bring the line of
 * the current floor, and the fast ride a looped scream that ends as the doors start to open. The
 * voice calls share one handle: each passes in the last and keeps the one returned, so the sound
 * can still be stopped later.
 */
#include "cards/Elevator/ElevatorMofli.h"

#include "cards/Elevator/ElevatorMain.h"
#include "core/audio/AudioManager.h"
#include "engine/object/Objects.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"

ENGINE_DEFINE_TYPE(ElevatorMofli)

void ElevatorMofli::Describe(engine::TypeBuilder<ElevatorMofli>& type)
{
    type.Field("soundSets", &ElevatorMofli::soundSets).Field("uohSound", &ElevatorMofli::uohSound);
}

void ElevatorMofli::Awake()
{
    if (static_cast<int>(soundSets.size()) < FLOOR_COUNT)
        engine::Log::Error("ElevatorMofli on " + GetGameObject().Path() + ": soundSets needs " +
                           std::to_string(FLOOR_COUNT) + " line sets, hell to heaven; has " +
                           std::to_string(soundSets.size()));
}

ElevatorMain* ElevatorMofli::Main()
{
    // Looked up again on later calls for as long as no ElevatorMain has been found.
    if (!_main)
        _main = engine::FindObjectOfType<ElevatorMain>();
    return _main.Get();
}

void ElevatorMofli::SelectPose(int pose)
{
    if (!_activeObjectSelector)
        _activeObjectSelector = GetComponent<ActiveObjectSelector>();
    if (_activeObjectSelector)
        _activeObjectSelector->SelectObjectByIndex(pose);
}

void ElevatorMofli::SayFloorLine()
{
    ElevatorMain* main = Main();
    if (!main)
        return;
    // A floor without a line set stays silent rather than reading past the list.
    const int floor = main->CurrentFloor();
    // A floor number is used directly as the index, so the order of soundSets has to match the
    // floor numbers.
    if (floor >= 0 && floor < static_cast<int>(soundSets.size()))
        handle = soundSets[static_cast<std::size_t>(floor)].SoundClip(handle);
}

void ElevatorMofli::OnChangeState(ElevatorState prevState, ElevatorState nextState)
{
    if (!ElevatorState::Changed(prevState, nextState))
        return;
    if (nextState.moveState == ElevatorState::ELEVATOR_OPENED)
    {
        SayFloorLine();
        const ElevatorMain* main = Main();
        // Asks for the current floor, not the target. A press in heaven announces the new target
        // while the doors are still open, and the pose must hold until they close.
        const bool beyond = main && ElevatorState::IsHeavenOrHell(main->CurrentFloor());
        SelectPose(beyond ? POSE_BEYOND : POSE_OPENED);
        return;
    }
    if (!ElevatorState::IsHeavenOrHell(nextState.tgtFloor))
    {
        SelectPose(POSE_RIDING);
        return;
    }
    // The wild pose comes before the scream: the sixth press first announces the new target while
    // still moving, and then the fast ride.
    SelectPose(POSE_WILD);
    if (nextState.moveState == ElevatorState::ELEVATOR_MOVEFAST)
        handle = uohSound.SoundClip(handle, AudioPlayOption::Loop());
    else if (nextState.moveState == ElevatorState::ELEVATOR_OPENING)
        if (AudioManager* audio = AudioManager::Instance())
            audio->StopManageSE(handle);
}

void ElevatorMofli::OnTouchBegan(engine::PointerEventData&)
{
    // While the doors are open a touch repeats the floor's line; in the other states it plays the
    // general sound.
    ElevatorMain* main = Main();
    if (main && main->MoveState() == ElevatorState::ELEVATOR_OPENED)
        SayFloorLine();
    else if (AudioManager* audio = AudioManager::Instance())
        audio->PlayGeneralSE();
}
