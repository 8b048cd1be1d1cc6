#pragma once

#include "cards/Button/ButtonButtonBase.h"
#include "core/audio/ThreeLanguagesAudioClips.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Routine.h"

#include <optional>

namespace engine
{
class PointerEventData;
} // namespace engine

// The lamp: its top switch puts the room in the dark until a voice has spoken, its under switch brings the light
// back. A press swells the lamp, which springs back to its size.
class ButtonLampButton : public ButtonButtonBase
{
    ENGINE_TYPE(ButtonLampButton, ButtonButtonBase)
public:
    static constexpr const char* POSE_TOP_ON = "dento-dento_ue_on";
    static constexpr const char* POSE_UNDER_ON = "dento-dento_shita_on";
    static constexpr const char* POSE_REST = "dento-dento_normal";
    static constexpr const char* POSE_BLASTED = "dento-dento_bom";
    static constexpr float DARK_TO_VOICE = 1.0f;
    static constexpr float VOICE_TO_LIGHT = 5.0f;
    static constexpr float SPRING_PULL = 0.3f;
    static constexpr float SPRING_DAMPING = 0.8f;
    static constexpr float SPRING_SNAP = 0.01f;

    ThreeLanguagesAudioClips voiceClip;
    std::shared_ptr<engine::AudioClip> touchClip;
    std::optional<AudioHandle> voiceSEHandle;
    std::optional<AudioHandle> touchSEHandle;
    engine::Ref<ActiveObjectSelector> activeObjectSelector;
    engine::Ref<engine::GameObject> darkImage;
    engine::RoutineHandle getDarkCoroutine;
    engine::Ref<engine::GameObject> flashImage;
    float defScale = 1.1f; // the size a press gives
    float tgtScale = 1.0f; // the size it springs back to
    float scaleVel = 0.0f;
    bool IsDark = false;

    void OnTouchTopButton(engine::PointerEventData* eventData);
    void OnTouchUnderButton(engine::PointerEventData* eventData);
    void OnTouchEnd(engine::PointerEventData* eventData);
    void SwitchOnTopButton();
    void SwitchOnUnderButton();

    void Explode() override;
    void SetFlashImage(bool active) override;
    void SwitchOn() override;
    void Reset() override;
    void Test() override;

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    engine::Routine GetDark();
    void Swell();
};
