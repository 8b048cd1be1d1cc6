/*
 * Plays a random beep and changes the number on the display until the beep is over. A press that
 * passes the board's count reaches SwitchOn, which picks the clip, shows the lit pose and restarts
 * the number routine. That routine and SwitchOn share the sound handle: one fills it, the other
 * polls it to know when to rest.
 */
#include "cards/Button/ButtonCalculatorButton.h"

#include "engine/assets/AudioClip.h"
#include "engine/input/PointerEventData.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Random.h"
#include "touch/sequence/ActiveObjectSelector.h"

ENGINE_DEFINE_TYPE(ButtonCalculatorButton)

void ButtonCalculatorButton::Describe(engine::TypeBuilder<ButtonCalculatorButton>& type)
{
    type.Field("curClip", &ButtonCalculatorButton::curClip)
        .Field("electronicSEClip", &ButtonCalculatorButton::electronicSEClip)
        .Field("baseObjectSelector", &ButtonCalculatorButton::baseObjectSelector)
        .Field("numberObjectSelector", &ButtonCalculatorButton::numberObjectSelector)
        .Field("flashImage", &ButtonCalculatorButton::flashImage)
        .Operation("OnTouchBegan", &ButtonCalculatorButton::OnTouchBegan)
        .Operation("OnTouchEnd", &ButtonCalculatorButton::OnTouchEnd);
}

void ButtonCalculatorButton::Start()
{
    // No selector is looked up here, so both have to be authored; a missing one just leaves its
    // part of the picture unchanged.
    HideIfShown(flashImage.Get());
}

void ButtonCalculatorButton::OnTouchBegan(engine::PointerEventData*)
{
    PressRule([this] { SwitchOn(); });
}

void ButtonCalculatorButton::OnTouchEnd(engine::PointerEventData*)
{
    Release();
}

void ButtonCalculatorButton::Test()
{
    OnTouchBegan(nullptr);
}

void ButtonCalculatorButton::SetFlashImage(bool active)
{
    SetActive(flashImage.Get(), active);
}

void ButtonCalculatorButton::Explode()
{
    // The board resets its buttons before the blast, so no number routine is left to put the rest
    // pose over this one.
    ShowPose(baseObjectSelector.Get(), POSE_BLASTED);
}

void ButtonCalculatorButton::SwitchOn()
{
    // The list's size is the upper bound, so the index is valid because Range leaves that bound
    // out.
    curClip = electronicSEClip.empty() ? nullptr
                                       : electronicSEClip[static_cast<std::size_t>(
                                             engine::Random::Range(0, static_cast<int>(electronicSEClip.size())))];
    // Without a beep nothing plays: the display changes once and rests.
    if (curClip)
        PlayOn(curClip, handle);
    ShowPose(baseObjectSelector.Get(), POSE_ON);
    RestartRoutine(numberObjAnimCoroutine, NumberObjAnimRoutine());
}

engine::Routine ButtonCalculatorButton::NumberObjAnimRoutine()
{
    while (true)
    {
        co_await engine::WaitPhysicsStep{};
        // Read before the number changes: the round that finds the beep over still shows one last
        // number, then ends the loop.
        const bool playing = IsPlaying(handle);
        if (ActiveObjectSelector* numbers = numberObjectSelector.Get())
            numbers->SelectObjectRandom();
        if (!playing)
            break;
        co_await engine::WaitSeconds(NUMBER_INTERVAL);
    }
    ShowPose(baseObjectSelector.Get(), POSE_REST);
}

void ButtonCalculatorButton::Reset()
{
    StopSound(handle);
    // Stopping the sound alone is not enough: the routine would notice the silence and pick one
    // more random number over the default.
    StopRoutineField(numberObjAnimCoroutine);
    ShowPose(baseObjectSelector.Get(), POSE_REST);
    if (ActiveObjectSelector* numbers = numberObjectSelector.Get())
        numbers->SelectDefaultObject();
}
