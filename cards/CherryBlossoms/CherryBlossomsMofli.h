#pragma once

#include "cards/CherryBlossoms/CherryBlossomsMofliState.h"
#include "core/audio/ThreeLanguagesAudioClips.h"
#include "core/base/SingletonBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Routine.h"

#include <memory>

namespace engine
{
class AudioClip;
}
class ActiveObjectSelector;
class SequencialObjectController;

// The mascot under the tree: talks when tapped at rest, is startled by the cat and the caterpillar, eats the
// cherry and turns sad when the blossoms fall. Poses are indices of its selector, frame sequences of its player.
class CherryBlossomsMofli : public SingletonBehaviour<CherryBlossomsMofli>
{
    ENGINE_TYPE(CherryBlossomsMofli, SingletonBehaviour<CherryBlossomsMofli>)
public:
    static constexpr int POSE_TALK = 1;
    static constexpr int POSE_SURPRISE = 2;
    static constexpr int POSE_EAT_A = 3;
    static constexpr int POSE_EAT_B = 4;
    static constexpr int POSE_SAD = 5;
    static constexpr int SEQUENCE_REST = 0;
    static constexpr int SEQUENCE_TALK = 1;
    static constexpr int SEQUENCE_EAT = 2;
    static constexpr float EAT_FIRST_SECONDS = 0.5f;
    static constexpr float EAT_SECOND_SECONDS = 2.0f;

    engine::Ref<ActiveObjectSelector> activeObjectSelector;
    engine::Ref<SequencialObjectController> sequencialObjectController;
    ThreeLanguagesAudioClips talkSE;
    ThreeLanguagesAudioClips surpriseCatSE;
    ThreeLanguagesAudioClips surpriseCaterpillarSE;
    ThreeLanguagesAudioClips eatCherrySE_B;
    ThreeLanguagesAudioClips sadSE;
    std::shared_ptr<engine::AudioClip> eatCherrySE_A;
    CherryBlossomsMofliState state = CherryBlossomsMofliState::DEFAULT;

    void TouchBegan(); // a tap on the mascot
    void Talk();
    void BeSurprisedByCat();
    void BeSurprisedByCaterpillar();
    void EatCherry();
    void Sad();
    void Reset();

protected:
    void Start() override;

private:
    void ShowPose(int pose);
    void PlaySequence(int sequence);
    void BackToRest();
    engine::Routine TalkRoutine();
    engine::Routine EatRoutine();

    engine::RoutineHandle _eatRoutine;
    engine::RoutineHandle _voiceRoutine;
};
