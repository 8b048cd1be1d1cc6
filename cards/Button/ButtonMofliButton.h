#pragma once

#include "cards/Button/ButtonButtonBase.h"
#include "core/localize/LocalizeSystem.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Routine.h"

#include <optional>
#include <vector>

namespace engine
{
class PointerEventData;
} // namespace engine

class EaserRotate;
class SequencialObjectController;

// The Mofli: pressed, it squeaks, then says one of its lines with a little act to go with it. A press while it acts
// is not answered.
class ButtonMofliButton : public ButtonButtonBase
{
    ENGINE_TYPE(ButtonMofliButton, ButtonButtonBase)
public:
    static constexpr const char* SEQ_ON = "on";
    static constexpr const char* SEQ_REACTION_A = "reactionA";
    static constexpr const char* SEQ_REACTION_B = "reactionB";
    static constexpr const char* SEQ_REST = "normal";
    static constexpr const char* SEQ_BLASTED = "bom";
    static constexpr float REACTION_SECONDS = 3.0f;

    std::shared_ptr<engine::AudioClip> curClip;
    std::shared_ptr<engine::AudioClip> touchClip;
    // One index picks the line in all three languages.
    std::vector<std::shared_ptr<engine::AudioClip>> voiceClips_JP;
    std::vector<std::shared_ptr<engine::AudioClip>> voiceClips_EN;
    std::vector<std::shared_ptr<engine::AudioClip>> voiceClips_CN;
    std::optional<AudioHandle> voiceSEHandle;
    std::optional<AudioHandle> touchSEHandle;
    bool IsPlaying = false;
    engine::RoutineHandle switchOnCorourine;
    engine::Ref<engine::GameObject> flashImage;
    engine::Ref<EaserRotate> easerRotate;
    engine::Ref<SequencialObjectController> sequencialObjectController;
    LocalizeSystem::Language language = LocalizeSystem::Language::Unknown; // taken on the first frame

    void OnTouchBegan(engine::PointerEventData* eventData);
    void OnTouchEnd(engine::PointerEventData* eventData);
    void PlayMofliReactionRandom();

    void Explode() override;
    void SetFlashImage(bool active) override;
    void SwitchOn() override;
    void Reset() override;
    void Test() override;

protected:
    void Start() override;

private:
    engine::Routine SwitchOnRoutine();
    void PlaySequence(const char* name);
    std::shared_ptr<engine::AudioClip> VoiceAt(int index) const;
};
