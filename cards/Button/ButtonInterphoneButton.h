/*
 * Declares the intercom button: its poses, the ring and two voices with a sound handle for each,
 * and the one routine that plays them in order.
 */
#pragma once

#include "cards/Button/ButtonButtonBase.h"
#include "core/audio/ThreeLanguagesAudioClip.h"
#include "core/audio/ThreeLanguagesAudioClips.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Routine.h"

#include <optional>

namespace engine
{
class PointerEventData;
} // namespace engine

// The intercom: rings, a voice answers, and after a while a second voice says something more.
class ButtonInterphoneButton : public ButtonButtonBase
{
    ENGINE_TYPE(ButtonInterphoneButton, ButtonButtonBase)
public:
    static constexpr const char* POSE_ON = "inter-inter_on";
    static constexpr const char* POSE_REST = "inter-inter_normal";
    static constexpr const char* POSE_BLASTED = "inter-inter_bom";
    // Seconds from the start of the first voice to the start of the second, whatever the length of
    // the first clip.
    static constexpr float FIRST_TO_SECOND_VOICE = 4.0f;

    std::shared_ptr<engine::AudioClip> touchClip;
    ThreeLanguagesAudioClip voiceClipA;
    ThreeLanguagesAudioClips voiceClipB;
    // The ring's handle; the first voice starts only once this sound has stopped.
    std::optional<AudioHandle> touchSEHandle;
    std::optional<AudioHandle> voiceSEAHandle;
    // The scene waits on this handle last, so the rest pose returns when the second voice is over.
    std::optional<AudioHandle> voiceSEBHandle;
    // Lets a new press replace the running scene and lets Reset end it halfway.
    engine::RoutineHandle switchOnCoroutine;
    engine::Ref<ActiveObjectSelector> activeObjectSelector;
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
