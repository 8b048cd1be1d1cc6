#pragma once

#include "cards/Race/RaceRunner.h"
#include "core/audio/AudioHandle.h"
#include "core/audio/ThreeLanguagesAudioClips.h"
#include "engine/assets/Curve.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Routine.h"

#include <memory>
#include <optional>
#include <vector>

namespace engine
{
class AudioClip;
class Transform;
} // namespace engine
class VyxElement;

// The footrace: after the whistle and the pistol the rivals stride by themselves and may trip once; the mascot
// strides only when the screen is tapped, the faster the taps the faster it goes. At the goal each lane shows its
// place, and a tap starts a new race on lanes drawn anew.
class RaceMain : public engine::Behaviour
{
    ENGINE_TYPE(RaceMain, engine::Behaviour)
public:
    static constexpr float WHISTLE_DELAY = 1.0f;
    static constexpr float PISTOL_DELAY = 2.0f;
    static constexpr float CHEERS_DELAY = 0.5f;
    static constexpr float FANFARE_DELAY = 1.0f;
    static constexpr float SPEED_SLEW = 0.1f; // speed change a frame at the most
    static constexpr float BGM_VOLUME = 0.85f;

    float baseSpeed = 1.0f;
    float mofliMinSpeed = 0.0f;
    float mofliMaxSpeed = 0.0f;
    float minTouchBpm = 0.0f;
    float maxTouchBpm = 0.0f;
    engine::Curve mofliSpeedCurve = engine::Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float kokeRate = 1.0f; // percent a check
    float kokeDuration = 3.0f;
    engine::Ref<VyxElement> touchArea;
    std::shared_ptr<engine::GameObject> mofliPrefab;
    std::vector<std::shared_ptr<engine::GameObject>> rivalPrefabs;
    std::vector<engine::Ref<engine::Transform>> startPoints;
    std::vector<engine::Ref<engine::Transform>> goalPoints;
    std::vector<engine::Ref<engine::Transform>> rankPoints;
    std::vector<engine::Ref<engine::GameObject>> rankObjects; // by place
    std::shared_ptr<engine::AudioClip> bgmClip;
    std::shared_ptr<engine::AudioClip> startWhistleClip;
    std::shared_ptr<engine::AudioClip> startPistolClip;
    std::shared_ptr<engine::AudioClip> goalPistolClip;
    std::shared_ptr<engine::AudioClip> goalCheersClip;
    std::shared_ptr<engine::AudioClip> fanfareClip;
    ThreeLanguagesAudioClips mofliGoldClips;
    ThreeLanguagesAudioClips mofliSilverClips;
    ThreeLanguagesAudioClips mofliBronzeClips;
    ThreeLanguagesAudioClips mofliRunClips;
    ThreeLanguagesAudioClips mofliTouchWaitClips;
    float touchWaitVoiceInterval = 3.0f;
    float runVoiceInterval = 5.0f;
    std::vector<engine::Ref<RaceRunner>> runnerList; // in lane order
    bool screenTouch = false;                        // the screen was tapped in this frame
    float touchBpm = 0.0f;
    std::optional<AudioHandle> bgmHandle;

    void OnScreenTouch();
    void PlaySE(const std::shared_ptr<engine::AudioClip>& clip) const;
    void PlaySE(const std::vector<std::shared_ptr<engine::AudioClip>>& clips) const;
    // The lane each runner of `runnerList` stands in.
    int LaneOf(std::size_t runner) const { return _lanes.at(runner); }

protected:
    void Start() override;
    void LateUpdate() override;

private:
    void Reset();
    engine::Routine MainRoutine();
    engine::Routine RaceRoutine();
    engine::Routine TouchBpmRoutine();
    engine::Routine VoiceRoutine();
    void RunnerStep();
    void StepMofliSpeed(RaceRunner& mofli) const;
    bool AnyDown() const;
    bool AllWaitingAtGoal() const;
    void ShowPlaces();
    void SpeakPlace() const;
    void StartRaceMusic();
    void ResumeMusic();

    std::vector<int> _lanes;
    int _nextRank = 0;
    bool _toldFewRivals = false;
    engine::RoutineHandle _mainRoutine;
    engine::RoutineHandle _bpmRoutine;
    engine::RoutineHandle _voiceRoutine;
};
