/*
 * Each press shows the on pose, plays the touch sound and starts a routine that waits for that
 * sound before showing the rest pose. Separately, a timed window counts presses, and the third one
 * inside it also plays the voice clip. The window is described by three fields that must agree:
 * its routine handle, its running flag and touchCount. Reset silences both sounds, stops every
 * routine and clears the count.
 */
#include "cards/Button/ButtonToiletButton.h"

#include "engine/assets/AudioClip.h"
#include "engine/input/PointerEventData.h"
#include "engine/object/TypeBuilder.h"
#include "touch/sequence/ActiveObjectSelector.h"

#include <algorithm>

ENGINE_DEFINE_TYPE(ButtonToiletButton)

void ButtonToiletButton::Describe(engine::TypeBuilder<ButtonToiletButton>& type)
{
    type.Field("touchClip", &ButtonToiletButton::touchClip)
        .Field("voiceClip", &ButtonToiletButton::voiceClip)
        .Field("touchCount", &ButtonToiletButton::touchCount)
        .Field("activeObjectSelector", &ButtonToiletButton::activeObjectSelector)
        .Field("flashImage", &ButtonToiletButton::flashImage)
        .Field("isRunningTimeCountCoroutine", &ButtonToiletButton::isRunningTimeCountCoroutine)
        .Operation("OnTouchBegan", &ButtonToiletButton::OnTouchBegan)
        .Operation("OnTouchEnd", &ButtonToiletButton::OnTouchEnd)
        .Operation("TimeCountCoroutine", &ButtonToiletButton::TimeCountCoroutine);
}

void ButtonToiletButton::Start()
{
    TakeOwnSelector(activeObjectSelector);
    HideIfShown(flashImage.Get());
}

void ButtonToiletButton::OnTouchBegan(engine::PointerEventData*)
{
    PressRule([this] { SwitchOn(); });
}

void ButtonToiletButton::OnTouchEnd(engine::PointerEventData*)
{
    Release();
}

void ButtonToiletButton::Test()
{
    OnTouchBegan(nullptr);
}

void ButtonToiletButton::SetFlashImage(bool active)
{
    SetActive(flashImage.Get(), active);
}

void ButtonToiletButton::Explode()
{
    ShowPose(activeObjectSelector.Get(), POSE_BLASTED);
}

void ButtonToiletButton::StartWindow()
{
    // The window is timed from its first press and later presses do not extend it. Presses at 0, 2
    // and 4 seconds reach the voice; with presses at 0, 3 and 6 seconds the last one starts a new
    // count at 1.
    timeCountCoroutine = StartRoutine(TimeCountCoroutine(WINDOW_SECONDS));
}

void ButtonToiletButton::SwitchOn()
{
    // A window whose time has run out is closed first.
    if (!isRunningTimeCountCoroutine && timeCountCoroutine)
        StopRoutineField(timeCountCoroutine);
    if (timeCountCoroutine)
    {
        const int previous = touchCount;
        touchCount = previous + 1;
        // The count before this press is compared, so the third press matches with 2 == 3 - 1.
        // Closing the window here makes a fourth press open a new one instead of counting on to 4.
        if (previous == SPEAKING_PRESS - 1)
        {
            PlayOn(voiceClip.GetCurClip(), voiceSEHandle);
            StopRoutineField(timeCountCoroutine);
        }
        else if (previous == 0)
            StartWindow();
    }
    else
    {
        // This press is itself the first of the new window, so the count starts at 1 and not 0.
        touchCount = 1;
        StartWindow();
    }

    ShowPose(activeObjectSelector.Get(), POSE_ON);
    // The sound has to start before the wait routine, which waits on the handle filled here.
    PlayOn(touchClip, touchSEHandle);
    // Waits that have ended are dropped at each press, so the list does not keep growing between
    // resets.
    std::erase_if(_waitRoutines, [this](engine::RoutineHandle routine) { return !IsRunning(routine); });
    waitManagedSECoroutine = StartRoutine(WaitTouchSoundRoutine());
    if (waitManagedSECoroutine)
        _waitRoutines.push_back(waitManagedSECoroutine);
}

engine::Routine ButtonToiletButton::TimeCountCoroutine(float s)
{
    isRunningTimeCountCoroutine = true;
    co_await engine::WaitSeconds(s);
    // Reached only when the full time has passed. A routine stopped early never gets here, which
    // is why Reset lowers the flag itself.
    isRunningTimeCountCoroutine = false;
}

engine::Routine ButtonToiletButton::WaitTouchSoundRoutine()
{
    co_await WaitForSound(touchSEHandle);
    ShowPose(activeObjectSelector.Get(), POSE_REST);
}

void ButtonToiletButton::Reset()
{
    StopSound(touchSEHandle);
    StopSound(voiceSEHandle);
    if (timeCountCoroutine)
    {
        StopRoutineField(timeCountCoroutine);
        isRunningTimeCountCoroutine = false;
    }
    for (engine::RoutineHandle& routine : _waitRoutines)
        StopRoutineField(routine);
    _waitRoutines.clear();
    StopRoutineField(waitManagedSECoroutine);
    touchCount = 0;
    ShowPose(activeObjectSelector.Get(), POSE_REST);
}
