/*
 * Declares the calculator button: its poses, its clips, separate selectors for the body and for
 * the number display, and the handles that tie the display's routine to the beep.
 */
#pragma once

#include "cards/Button/ButtonButtonBase.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Routine.h"

#include <optional>
#include <vector>

namespace engine
{
class PointerEventData;
} // namespace engine

// The calculator: beeps and flicks through numbers on its display for as long as the beep lasts.
class ButtonCalculatorButton : public ButtonButtonBase
{
    ENGINE_TYPE(ButtonCalculatorButton, ButtonButtonBase)
public:
    static constexpr const char* POSE_ON = "dentaku-dentaku_on";
    static constexpr const char* POSE_REST = "dentaku-dentaku_normal";
    static constexpr const char* POSE_BLASTED = "dentaku-dentaku_bom";
    // Seconds between numbers, to which each round adds a physics step; the end of the beep can go
    // unnoticed for about that long.
    static constexpr float NUMBER_INTERVAL = 0.1f;

    // The beep drawn by the latest SwitchOn, or null when the list is empty.
    std::shared_ptr<engine::AudioClip> curClip;
    std::vector<std::shared_ptr<engine::AudioClip>> electronicSEClip;
    std::optional<AudioHandle> handle;
    engine::Ref<ActiveObjectSelector> baseObjectSelector;
    engine::Ref<ActiveObjectSelector> numberObjectSelector;
    engine::Ref<engine::GameObject> flashImage;
    // SwitchOn restarts the routine through this handle and Reset stops it, so a new press does
    // not leave two routines changing the display.
    engine::RoutineHandle numberObjAnimCoroutine;

    void OnTouchBegan(engine::PointerEventData* eventData);
    void OnTouchEnd(engine::PointerEventData* eventData);

    void Explode() override;
    void SetFlashImage(bool active) override;
    void SwitchOn() override;
    void Reset() override;
    void Test() override;

protected:
    void Start() override;

private:
    engine::Routine NumberObjAnimRoutine();
};
