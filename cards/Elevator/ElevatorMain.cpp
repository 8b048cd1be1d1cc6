/*
 * Runs the car as a state machine: start, opening, opened, closing, moving and back to opening,
 * with the fast ride branching off from moving. Update advances it by time, except out of opened,
 * which waits for a press in OnButtounPush. Changes after Start go through TriggerOnChangeState,
 * which restarts the timers and tells the IElevatorOnChangeState objects it finds. ElevatorMain
 * implements that interface too, and its OnChangeState handles the floor picture, the wiggle and
 * the sounds.
 */
#include "cards/Elevator/ElevatorMain.h"

#include "core/audio/AudioManager.h"
#include "core/base/InterfaceHelper.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"

#include <cmath>

ENGINE_DEFINE_TYPE(ElevatorMain)

void ElevatorMain::Describe(engine::TypeBuilder<ElevatorMain>& type)
{
    type.Field("jogokuBGClip", &ElevatorMain::jogokuBGClip)
        .Field("elevatorBellClip", &ElevatorMain::elevatorBellClip)
        .Operation("OnButtounPush", &ElevatorMain::OnButtounPush);
}

void ElevatorMain::Awake()
{
    // A short list is logged and not fatal, because ShowFloor checks the index again.
    if (ActiveObjectSelector* floors = Floors(); !floors || static_cast<int>(floors->objArray.size()) < FLOOR_SLOTS)
        engine::Log::Error("ElevatorMain on " + GetGameObject().Path() + ": the floor selector needs " +
                           std::to_string(FLOOR_SLOTS) + " slots, hell to heaven and an empty one; has " +
                           std::to_string(floors ? floors->objArray.size() : 0));
}

void ElevatorMain::Start()
{
    moveState = ElevatorState::ELEVATOR_START;
    tgtFloor = currentFloor = ElevatorState::FLOOR_ONE;
    // Set without a notification, so observers first hear of the car when it begins to open, with
    // the start state as the previous one.
    prevState = CurrentState();
}

PosWiggler* ElevatorMain::Wiggler()
{
    if (!_posWiggler)
        _posWiggler = engine::FindObjectOfType<PosWiggler>();
    return _posWiggler.Get();
}

ActiveObjectSelector* ElevatorMain::Floors()
{
    if (!_activeObjectSelector)
        _activeObjectSelector = GetComponent<ActiveObjectSelector>();
    return _activeObjectSelector.Get();
}

void ElevatorMain::ShowFloor(int index)
{
    ActiveObjectSelector* floors = Floors();
    if (!floors)
        return;
    // A slot the scene lacks shows nothing rather than reading past the selector's list.
    if (index >= 0 && index < static_cast<int>(floors->objArray.size()))
        floors->SelectObjectByIndex(index);
    else
        floors->InactiveAll();
}

void ElevatorMain::SetTgtFloor(int floor)
{
    tgtFloor = floor;
    TriggerOnChangeState();
}

void ElevatorMain::SetCurrentFloor(int floor)
{
    currentFloor = floor;
    TriggerOnChangeState();
}

void ElevatorMain::SetMoveState(const std::string& state)
{
    moveState = state;
    TriggerOnChangeState();
}

void ElevatorMain::TriggerOnChangeState()
{
    // Restarting the timers at each notification is what gives every floor its own half second.
    elapsedSeconds = 0.0f;
    elapsedSecondsForMove = 0.0f;
    // Both states are copies taken before the loop, so all observers get the same pair even if one
    // of them alters the car meanwhile.
    const ElevatorState previous = prevState;
    const ElevatorState next = CurrentState();
    for (IElevatorOnChangeState* observer : InterfaceHelper::FindObjects<IElevatorOnChangeState>(false))
        observer->OnChangeState(previous, next);
    prevState = CurrentState();
}

void ElevatorMain::Update()
{
    const float delta = engine::Time::deltaTime();
    elapsedSeconds += delta;
    elapsedSecondsForMove += delta;
    if (moveState == ElevatorState::ELEVATOR_START)
    {
        if (elapsedSeconds > START_SECONDS)
            SetMoveState(ElevatorState::ELEVATOR_OPENING);
    }
    else if (moveState == ElevatorState::ELEVATOR_OPENING)
    {
        if (elapsedSeconds > OPENING_SECONDS)
            SetMoveState(ElevatorState::ELEVATOR_OPENED);
    }
    else if (moveState == ElevatorState::ELEVATOR_CLOSING)
    {
        if (elapsedSeconds > CLOSING_SECONDS)
            SetMoveState(ElevatorState::ELEVATOR_MOVING);
    }
    else if (moveState == ElevatorState::ELEVATOR_MOVING)
    {
        CheckHeavenOrHell();
        // At three bobs a second the height peaks after 1/12 s: a quarter turn, sine 1, 0.05 up. A
        // floor's half second is 1.5 bobs and ends near 0, so the restart of the timer shows no
        // jump. If the check above has just opened the doors, the timer is 0 and the car stays
        // level.
        const float turns = elapsedSecondsForMove * BOB_PER_SECOND * 2.0f * 3.14159265358979f;
        GetTransform().SetPosition(glm::vec3(0.0f, std::sin(turns) * BOB_HEIGHT, 0.0f));
    }
    else if (moveState == ElevatorState::ELEVATOR_MOVEFAST)
        CheckHeavenOrHell();
}

void ElevatorMain::CheckHeavenOrHell()
{
    // The target is compared before stepping, so arriving takes one more wait. From 2 to 4 the car
    // reaches 3 after about 0.5 s and 4 after 1.0 s, and begins to open after 1.5 s.
    if (elapsedSeconds <= FLOOR_SECONDS)
        return;
    if (tgtFloor == currentFloor)
        moveState = ElevatorState::ELEVATOR_OPENING;
    else
        currentFloor += tgtFloor - currentFloor <= 0 ? -1 : 1;
    TriggerOnChangeState();
}

void ElevatorMain::OnButtounPush(int index)
{
    if (moveState == ElevatorState::ELEVATOR_OPENED && index != currentFloor)
    {
        // This notifies twice: first the new target with the car still opened, then the closing.
        SetTgtFloor(index);
        SetMoveState(ElevatorState::ELEVATOR_CLOSING);
    }
    else if (moveState == ElevatorState::ELEVATOR_MOVING)
    {
        buttounCount += 1;
        // The first five presses of a ride return here; the sixth goes on, unless the car is
        // already bound for heaven or hell.
        if (buttounCount < WILD_PRESSES || ElevatorState::IsHeavenOrHell(tgtFloor))
            return;
        // The wild ride keeps the direction of travel: from 2 towards 5 it ends in heaven, from 5
        // towards 2 in hell.
        SetTgtFloor(tgtFloor - currentFloor <= 0 ? ElevatorState::FLOOR_HELL : ElevatorState::FLOOR_HEAVEN);
        SetMoveState(ElevatorState::ELEVATOR_MOVEFAST);
    }
}

void ElevatorMain::OnChangeState(ElevatorState prev, ElevatorState next)
{
    if (!ElevatorState::Changed(prev, next))
        return;
    // The count survives the floors passed while moving and is cleared in the other states, so
    // presses don't add up across rides.
    if (next.moveState == ElevatorState::ELEVATOR_MOVING)
        ShowFloor(AOS_NONE_INDEX);
    else
        buttounCount = 0;

    if (PosWiggler* wiggler = Wiggler())
    {
        if (next.moveState == ElevatorState::ELEVATOR_MOVEFAST)
        {
            wiggler->amp = glm::vec2(WIGGLE_AMP, WIGGLE_AMP);
            wiggler->freq = WIGGLE_FREQ;
            wiggler->StartWiggle();
        }
        else
            wiggler->StopWiggle();
    }

    AudioManager* audio = AudioManager::Instance();
    if (next.moveState == ElevatorState::ELEVATOR_OPENING)
    {
        if (audio && elevatorBellClip)
            audio->PlaySE(elevatorBellClip);
        ShowFloor(currentFloor);
    }
    else if (audio)
        audio->StopManageSE(bgHandle);

    // The hell loop plays only while the car is opened there. Choosing another floor notifies with
    // the car still opened but a new target, and the stop above already ends the loop then.
    if (next.moveState != ElevatorState::ELEVATOR_OPENED)
    {
        if (audio)
            audio->StopManageSE(bgHandle);
    }
    else if (next.tgtFloor == ElevatorState::FLOOR_HELL && audio && jogokuBGClip)
        bgHandle = audio->PlayManageSE(jogokuBGClip, std::nullopt, AudioPlayOption::Loop());

    // Clears what the last bob left. The height is set around the origin, not around where the
    // scene placed the object.
    GetTransform().SetPosition(glm::vec3(0.0f));
}
