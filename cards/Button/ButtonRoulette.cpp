/*
 * Runs the board's sweep from a single press. The press passes through PressRule into SwitchOn,
 * which rests the board, starts the blink sound and on pose, and launches SwitchOnRoutine. That
 * routine starts the manager's sweep as a second routine, waits for it and then shows the rest
 * pose. Both handles stay on the button, so Reset can end the wait and the sweep together.
 */
#include "cards/Button/ButtonRoulette.h"

#include "cards/Button/ButtonButtonManager.h"
#include "engine/assets/AudioClip.h"
#include "engine/input/PointerEventData.h"
#include "engine/object/TypeBuilder.h"
#include "touch/sequence/ActiveObjectSelector.h"

ENGINE_DEFINE_TYPE(ButtonRoulette)

void ButtonRoulette::Describe(engine::TypeBuilder<ButtonRoulette>& type)
{
    type.Field("blinkClip", &ButtonRoulette::blinkClip)
        .Field("activeObjectSelector", &ButtonRoulette::activeObjectSelector)
        .Field("flashImage", &ButtonRoulette::flashImage)
        .Operation("OnTouchBegan", &ButtonRoulette::OnTouchBegan)
        .Operation("OnTouchEnd", &ButtonRoulette::OnTouchEnd);
}

void ButtonRoulette::Start()
{
    TakeOwnSelector(activeObjectSelector);
    HideIfShown(flashImage.Get());
}

void ButtonRoulette::OnTouchBegan(engine::PointerEventData*)
{
    PressRule([this] { SwitchOn(); });
}

void ButtonRoulette::OnTouchEnd(engine::PointerEventData*)
{
    Release();
}

void ButtonRoulette::Test()
{
    // A null event will do here, because the handler ignores its argument.
    OnTouchBegan(nullptr);
}

void ButtonRoulette::SetFlashImage(bool active)
{
    SetActive(flashImage.Get(), active);
}

void ButtonRoulette::Explode()
{
    ShowPose(activeObjectSelector.Get(), POSE_BLASTED);
}

void ButtonRoulette::SwitchOn()
{
    // Every button goes back to rest, this one included, which also stops a sweep of its own still running.
    if (ButtonButtonManager* manager = Manager())
        manager->ResetAllButton();
    // Sound and pose must follow the board reset: this button's own Reset would silence the clip
    // and put the rest pose back.
    PlayOn(blinkClip, blinkSEHandle);
    ShowPose(activeObjectSelector.Get(), POSE_ON);
    switchOnCorourine = StartRoutine(SwitchOnRoutine());
}

engine::Routine ButtonRoulette::SwitchOnRoutine()
{
    StopRoutineField(rouletteCoroutine);
    if (ButtonButtonManager* manager = Manager())
    {
        // The handle is stored before the wait, so Reset can reach the sweep while it is still
        // going round.
        rouletteCoroutine = StartRoutine(manager->RouletteCoroutine());
        co_await rouletteCoroutine;
    }
    ShowPose(activeObjectSelector.Get(), POSE_REST);
}

void ButtonRoulette::Reset()
{
    StopSound(blinkSEHandle);
    StopRoutineField(switchOnCorourine);
    StopRoutineField(rouletteCoroutine);
    ShowPose(activeObjectSelector.Get(), POSE_REST);
}
