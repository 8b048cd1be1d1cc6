/*
 * Keeps the mascot's sleep state and shows the pose that goes with it. A tap flips the state and
 * reports it to PianoMain, which changes the key sounds. In return PianoMain calls
 * StartListeningSound and StopListeningSound on key presses and releases, and these pick a pose
 * from the current state without altering it.
 */
#include "cards/Piano/PianoMofli.h"

#include "cards/Piano/PianoMain.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"
#include "touch/sequence/ActiveObjectSelector.h"

ENGINE_DEFINE_TYPE(PianoMofli)

void PianoMofli::Describe(engine::TypeBuilder<PianoMofli>& type)
{
    type.Field("state", &PianoMofli::state)
        .Operation("WakeUp", &PianoMofli::WakeUp)
        .Operation("Sleep", &PianoMofli::Sleep)
        .Operation("StartListeningSound", &PianoMofli::StartListeningSound)
        .Operation("StopListeningSound", &PianoMofli::StopListeningSound);
}

void PianoMofli::WakeUp()
{
    state = PianoMofliState::WAKEUP;
    ShowPose(POSE_WAKEUP);
}

void PianoMofli::Sleep()
{
    state = PianoMofliState::SLEEP;
    ShowPose(POSE_SLEEP);
}

void PianoMofli::StartListeningSound()
{
    ShowPose(state == PianoMofliState::SLEEP ? POSE_SLEEP_LISTENING : POSE_WAKEUP_LISTENING);
}

void PianoMofli::StopListeningSound()
{
    // Goes back to the resting pose of the current state, so a mascot woken while a key was held
    // ends up in POSE_WAKEUP.
    ShowPose(state == PianoMofliState::SLEEP ? POSE_SLEEP : POSE_WAKEUP);
}

void PianoMofli::OnTouchBegan(engine::PointerEventData&)
{
    if (state == PianoMofliState::SLEEP)
        WakeUp();
    else
        Sleep();
    // Sent after the flip, so PianoMain chooses by the new state. WakeUp and Sleep do not report
    // by themselves.
    if (PianoMain* main = Main())
        main->OnChangeMofliState(state);
}

void PianoMofli::ShowPose(int pose)
{
    if (ActiveObjectSelector* selector = Selector())
        selector->SelectObjectByIndex(pose);
}

ActiveObjectSelector* PianoMofli::Selector()
{
    if (!_selector)
    {
        _selector.Reset(GetComponent<ActiveObjectSelector>());
        // Nothing is kept on failure, so this warning repeats at each pose change.
        if (!_selector)
            engine::Log::Warning(GetGameObject().Path() + ": the mascot has no ActiveObjectSelector for its poses");
    }
    return _selector.Get();
}

PianoMain* PianoMofli::Main()
{
    if (!_main)
        _main.Reset(engine::FindObjectOfType<PianoMain>());
    return _main.Get();
}
