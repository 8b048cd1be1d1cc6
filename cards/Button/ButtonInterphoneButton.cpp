/*
 * Plays the intercom's scene as one routine: ring, first voice, a fixed pause, second voice, rest
 * pose. A press goes through the board's count to SwitchOn, which starts the scene from the
 * beginning even if it is already running. Each of the three sounds has its own handle, so they
 * are waited for and stopped separately.
 */
#include "cards/Button/ButtonInterphoneButton.h"

#include "engine/assets/AudioClip.h"
#include "engine/input/PointerEventData.h"
#include "engine/object/TypeBuilder.h"
#include "touch/sequence/ActiveObjectSelector.h"

ENGINE_DEFINE_TYPE(ButtonInterphoneButton)

void ButtonInterphoneButton::Describe(engine::TypeBuilder<ButtonInterphoneButton>& type)
{
    type.Field("touchClip", &ButtonInterphoneButton::touchClip)
        .Field("voiceClipA", &ButtonInterphoneButton::voiceClipA)
        .Field("voiceClipB", &ButtonInterphoneButton::voiceClipB)
        .Field("activeObjectSelector", &ButtonInterphoneButton::activeObjectSelector)
        .Field("flashImage", &ButtonInterphoneButton::flashImage)
        .Operation("OnTouchBegan", &ButtonInterphoneButton::OnTouchBegan)
        .Operation("OnTouchEnd", &ButtonInterphoneButton::OnTouchEnd);
}

void ButtonInterphoneButton::Start()
{
    // Runs before the first pose can be shown; an authored selector is kept.
    TakeOwnSelector(activeObjectSelector);
    HideIfShown(flashImage.Get());
}

void ButtonInterphoneButton::OnTouchBegan(engine::PointerEventData*)
{
    PressRule([this] { SwitchOn(); });
}

void ButtonInterphoneButton::OnTouchEnd(engine::PointerEventData*)
{
    Release();
}

void ButtonInterphoneButton::Test()
{
    OnTouchBegan(nullptr);
}

void ButtonInterphoneButton::SetFlashImage(bool active)
{
    SetActive(flashImage.Get(), active);
}

void ButtonInterphoneButton::Explode()
{
    // Relies on the board's reset just before the blast: a scene still running would end by
    // showing the rest pose.
    ShowPose(activeObjectSelector.Get(), POSE_BLASTED);
}

void ButtonInterphoneButton::SwitchOn()
{
    RestartRoutine(switchOnCoroutine, SwitchOnRoutine());
}

engine::Routine ButtonInterphoneButton::SwitchOnRoutine()
{
    ShowPose(activeObjectSelector.Get(), POSE_ON);
    PlayOn(touchClip, touchSEHandle);
    co_await WaitForSound(touchSEHandle);
    PlayOn(voiceClipA.GetCurClip(), voiceSEAHandle);
    // Counted from the start of the first voice, not from its end. A voice of 3 s leaves a second
    // of silence before the next one.
    co_await engine::WaitSeconds(FIRST_TO_SECOND_VOICE);
    PlayOn(voiceClipB.GetClipRandom(), voiceSEBHandle);
    co_await WaitForSound(voiceSEBHandle);
    ShowPose(activeObjectSelector.Get(), POSE_REST);
}

void ButtonInterphoneButton::Reset()
{
    StopSound(touchSEHandle);
    StopSound(voiceSEAHandle);
    StopSound(voiceSEBHandle);
    // The routine has to go along with the sounds. With only the ring silenced, its wait would end
    // and the first voice would start.
    StopRoutineField(switchOnCoroutine);
    ShowPose(activeObjectSelector.Get(), POSE_REST);
}
