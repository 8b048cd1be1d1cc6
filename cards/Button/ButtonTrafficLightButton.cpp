/*
 * One routine carries the whole act: on pose, random song, wait for its end, a pause, rest pose. A
 * press reaches it through PressRule and SwitchOn, and its handle is kept in switchOnCoroutine.
 * Reset stops both the song and the routine before showing the rest pose.
 */
#include "cards/Button/ButtonTrafficLightButton.h"

#include "engine/input/PointerEventData.h"
#include "engine/object/TypeBuilder.h"
#include "touch/sequence/ActiveObjectSelector.h"

ENGINE_DEFINE_TYPE(ButtonTrafficLightButton)

void ButtonTrafficLightButton::Describe(engine::TypeBuilder<ButtonTrafficLightButton>& type)
{
    type.Field("songClip", &ButtonTrafficLightButton::songClip)
        .Field("activeObjectSelector", &ButtonTrafficLightButton::activeObjectSelector)
        .Field("flashImage", &ButtonTrafficLightButton::flashImage)
        .Operation("OnTouchBegan", &ButtonTrafficLightButton::OnTouchBegan)
        .Operation("OnTouchEnd", &ButtonTrafficLightButton::OnTouchEnd);
}

void ButtonTrafficLightButton::Start()
{
    TakeOwnSelector(activeObjectSelector);
    HideIfShown(flashImage.Get());
}

void ButtonTrafficLightButton::OnTouchBegan(engine::PointerEventData*)
{
    PressRule([this] { SwitchOn(); });
}

void ButtonTrafficLightButton::OnTouchEnd(engine::PointerEventData*)
{
    Release();
}

void ButtonTrafficLightButton::Test()
{
    OnTouchBegan(nullptr);
}

void ButtonTrafficLightButton::SetFlashImage(bool active)
{
    SetActive(flashImage.Get(), active);
}

void ButtonTrafficLightButton::Explode()
{
    ShowPose(activeObjectSelector.Get(), POSE_BLASTED);
}

void ButtonTrafficLightButton::SwitchOn()
{
    // Restarting through the one field keeps a second press from leaving two runs that would each
    // show the rest pose in their own time.
    RestartRoutine(switchOnCoroutine, SwitchOnRoutine());
}

engine::Routine ButtonTrafficLightButton::SwitchOnRoutine()
{
    ShowPose(activeObjectSelector.Get(), POSE_ON);
    // The song starts first because the next line waits on the handle filled here.
    PlayOn(songClip.GetClipRandom(), handle);
    co_await WaitForSound(handle);
    // Counted from the end of the song: a 4 second song brings the rest pose about 5 seconds after
    // the press.
    co_await engine::WaitSeconds(REST_AFTER_SONG);
    ShowPose(activeObjectSelector.Get(), POSE_REST);
}

void ButtonTrafficLightButton::Reset()
{
    StopSound(handle);
    StopRoutineField(switchOnCoroutine);
    ShowPose(activeObjectSelector.Get(), POSE_REST);
}
