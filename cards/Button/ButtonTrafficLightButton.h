/*
 * Declares a singing button whose state is one sound handle and one routine handle, both set by a
 * press and both ended by a reset.
 */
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

// The traffic light: turns green and sings a crossing song, then rests a second after the song.
class ButtonTrafficLightButton : public ButtonButtonBase
{
    ENGINE_TYPE(ButtonTrafficLightButton, ButtonButtonBase)
public:
    static constexpr const char* POSE_ON = "shingo-shingo_on";
    static constexpr const char* POSE_REST = "shingo-shingo_normal";
    static constexpr const char* POSE_BLASTED = "shingo-shingo_bom";
    static constexpr float REST_AFTER_SONG = 1.0f;

    ThreeLanguagesAudioClips songClip;
    // The current song's handle, which SwitchOnRoutine fills and waits on and Reset stops.
    std::optional<AudioHandle> handle;
    engine::Ref<ActiveObjectSelector> activeObjectSelector;
    engine::Ref<engine::GameObject> flashImage;
    // Kept so that a run in progress can be ended; left alone, it would show its rest pose over
    // whatever pose came later.
    engine::RoutineHandle switchOnCoroutine;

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
