#pragma once

#include "cards/Button/ButtonButtonBase.h"
#include "core/audio/ThreeLanguagesAudioClip.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Routine.h"

#include <optional>
#include <vector>

namespace engine
{
class PointerEventData;
} // namespace engine

// The toilet: flushes at every press; the third press within five seconds of the first gets a word too.
class ButtonToiletButton : public ButtonButtonBase
{
    ENGINE_TYPE(ButtonToiletButton, ButtonButtonBase)
public:
    static constexpr const char* POSE_ON = "toile-toile_on";
    static constexpr const char* POSE_REST = "toile-toile_off";
    static constexpr const char* POSE_BLASTED = "toile-toile_bom";
    static constexpr float WINDOW_SECONDS = 5.0f;
    static constexpr int SPEAKING_PRESS = 3;

    std::shared_ptr<engine::AudioClip> touchClip;
    ThreeLanguagesAudioClip voiceClip;
    std::optional<AudioHandle> touchSEHandle;
    std::optional<AudioHandle> voiceSEHandle;
    engine::RoutineHandle timeCountCoroutine;
    engine::RoutineHandle waitManagedSECoroutine; // the latest press's
    int touchCount = 0;
    engine::Ref<ActiveObjectSelector> activeObjectSelector;
    engine::Ref<engine::GameObject> flashImage;
    bool isRunningTimeCountCoroutine = false;

    void OnTouchBegan(engine::PointerEventData* eventData);
    void OnTouchEnd(engine::PointerEventData* eventData);
    engine::Routine TimeCountCoroutine(float s);

    void Explode() override;
    void SetFlashImage(bool active) override;
    void SwitchOn() override;
    void Reset() override;
    void Test() override;

protected:
    void Start() override;

private:
    engine::Routine WaitTouchSoundRoutine();
    void StartWindow();

    // Every press's wait routine, so that a reset stops the earlier ones too: their handle's channel may by then
    // play another sound, and they would show the rest pose over whatever came after.
    std::vector<engine::RoutineHandle> _waitRoutines;
};
