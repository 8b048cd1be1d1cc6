#pragma once

#include "core/base/SingletonBehaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Routine.h"

#include <memory>
#include <vector>

namespace engine
{
class AudioClip;
class ParticleSystem;
} // namespace engine
class ActiveObjectSelector;
class CherryBlossomsBlossom;
class MicrophoneInput;

// The cherry tree: blossom taps chime and sometimes shake a fall object loose, twenty quick taps drop every
// blossom, and blowing into the microphone sends a gust of petals.
class CherryBlossomsMain : public SingletonBehaviour<CherryBlossomsMain>
{
    ENGINE_TYPE(CherryBlossomsMain, SingletonBehaviour<CherryBlossomsMain>)
public:
    static constexpr float WINDOW_SECONDS = 2.0f;
    static constexpr int MASS_FALL_TAPS = 20;
    static constexpr float BLOSSOM_VOLUME = 0.6f;
    static constexpr float FALL_OBJ_CHANCE = 75.0f; // a draw of 100 at or above this shakes a fall object loose
    static constexpr float FALL_STAGGER = 0.1f;     // seconds between blossoms of the mass fall
    static constexpr float FALL_TAIL = 3.0f;        // seconds after the last blossom before a tap restores the tree

    engine::Ref<ActiveObjectSelector> activeObjectSelector;
    std::vector<engine::Ref<CherryBlossomsBlossom>> blossoms; // in falling order
    engine::Ref<engine::GameObject> frontCollider;
    std::shared_ptr<engine::AudioClip> blossomTouchSE;
    std::shared_ptr<engine::AudioClip> blossomsFallSE;
    std::vector<std::shared_ptr<engine::AudioClip>> kotoSE;
    bool IsFallingBlossoms = false;
    bool IsPlayingFallBlossomsAnim = false;
    engine::Ref<MicrophoneInput> microphoneInput;
    float volumeThreshold = 0.5f;
    engine::Ref<engine::ParticleSystem> blessParticle;
    std::shared_ptr<engine::AudioClip> blessSE;
    int touchCount = 0;

    void TouchBlossom(CherryBlossomsBlossom* blossom);
    void TouchBlossomRandom();
    void TouchFrontCollider();
    void PlayFallObj();
    void ResetCurFallObj();
    void Reset();

protected:
    void Start() override;
    void Update() override;

private:
    bool CountTap(); // true for the tap that starts the mass fall
    void StopWindow();
    void ResetFallObjs();
    engine::Routine WindowRoutine();
    engine::Routine FallBlossomsRoutine();

    engine::RoutineHandle _windowRoutine;
    engine::RoutineHandle _fallRoutine;
    bool _windowRunning = false;
};
