/*
 * Declares a button whose state lies in a pose selector, a sound handle and a routine handle, all
 * driven through the overrides of its base class.
 */
#pragma once

#include "cards/Button/ButtonButtonBase.h"
#include "core/audio/ThreeLanguagesAudioClip.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Routine.h"

#include <optional>

namespace engine
{
class PointerEventData;
} // namespace engine

// The bus stop: announces the bus in the child's language and shows the bus at the stop while it speaks.
class ButtonBusStopButton : public ButtonButtonBase
{
    ENGINE_TYPE(ButtonBusStopButton, ButtonButtonBase)
public:
    // Passed to ShowPose as names, so they must match the poses in the activeObjectSelector.
    static constexpr const char* POSE_ON = "bus-bus_on";
    static constexpr const char* POSE_REST = "bus-bus_normal";
    static constexpr const char* POSE_BLASTED = "bus-bus_bom";

    ThreeLanguagesAudioClip touchClip;
    // Set by the routine when the clip starts; empty until the first press.
    std::optional<AudioHandle> handle;
    engine::Ref<ActiveObjectSelector> activeObjectSelector;
    // The one running announcement: SwitchOn restarts it and Reset stops it.
    engine::RoutineHandle switchOnCoroutine;
    // Hidden at Start and from then on switched by SetFlashImage.
    engine::Ref<engine::GameObject> flashImage;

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
    engine::Routine SwitchOnRoutine();
};
