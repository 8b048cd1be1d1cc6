/*
 * Plays a spoken clip on a press and shows the "on" pose for as long as it sounds. The press goes
 * through PressRule to SwitchOn, which restarts the routine that plays, waits and returns to rest.
 * The routine and Reset share the sound handle and the routine handle, which lets Reset break off
 * a running announcement.
 */
#include "cards/Button/ButtonBusStopButton.h"

#include "engine/input/PointerEventData.h"
#include "engine/object/TypeBuilder.h"
#include "touch/sequence/ActiveObjectSelector.h"

ENGINE_DEFINE_TYPE(ButtonBusStopButton)

void ButtonBusStopButton::Describe(engine::TypeBuilder<ButtonBusStopButton>& type)
{
    type.Field("touchClip", &ButtonBusStopButton::touchClip)
        .Field("activeObjectSelector", &ButtonBusStopButton::activeObjectSelector)
        .Field("flashImage", &ButtonBusStopButton::flashImage)
        .Operation("OnTouchBegan", &ButtonBusStopButton::OnTouchBegan)
        .Operation("OnTouchEnd", &ButtonBusStopButton::OnTouchEnd);
}

void ButtonBusStopButton::Start()
{
    TakeOwnSelector(activeObjectSelector);
    HideIfShown(flashImage.Get());
}

void ButtonBusStopButton::OnTouchBegan(engine::PointerEventData*)
{
    PressRule([this] { SwitchOn(); });
}

void ButtonBusStopButton::OnTouchEnd(engine::PointerEventData*)
{
    Release();
}

void ButtonBusStopButton::Test()
{
    // The handler ignores its event, so null will do.
    OnTouchBegan(nullptr);
}

void ButtonBusStopButton::SetFlashImage(bool active)
{
    SetActive(flashImage.Get(), active);
}

void ButtonBusStopButton::Explode()
{
    ShowPose(activeObjectSelector.Get(), POSE_BLASTED);
}

void ButtonBusStopButton::SwitchOn()
{
    RestartRoutine(switchOnCoroutine, SwitchOnRoutine());
}

engine::Routine ButtonBusStopButton::SwitchOnRoutine()
{
    PlayOn(touchClip.GetCurClip(), handle);
    ShowPose(activeObjectSelector.Get(), POSE_ON);
    // The handle is a field rather than a local, so Reset can stop the sound during this wait.
    co_await WaitForSound(handle);
    ShowPose(activeObjectSelector.Get(), POSE_REST);
}

void ButtonBusStopButton::Reset()
{
    StopSound(handle);
    StopRoutineField(switchOnCoroutine);
    // A routine stopped during its wait never reaches its own last step, so the rest pose is set
    // here.
    ShowPose(activeObjectSelector.Get(), POSE_REST);
}
