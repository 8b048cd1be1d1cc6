/*
 * Declares the fish that FishMain and FishMofli pose. Poses and results are separate numberings,
 * and ShowResult translates from one to the other.
 */
#pragma once

#include "cards/Fish/FishParts.h"
#include "core/audio/AudioClipPlayerLang.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "touch/sequence/ActiveObjectSelector.h"

#include <vector>

class FishMain;

// The big fish: its poses, its eyes, its pieces and its voice.
class FishSet : public engine::Behaviour
{
    ENGINE_TYPE(FishSet, engine::Behaviour)
public:
    // Indices into bodyAOS, so its object order must match. They differ from FishMain's results:
    // RESULT_PULLED is 1, but POSE_PULLED is 2.
    static constexpr int POSE_REST = 0;
    static constexpr int POSE_FACE = 1;
    static constexpr int POSE_PULLED = 2;
    static constexpr int POSE_BURST = 3;
    static constexpr int POSE_VANISHED = 4;

    // Looked up in Start; face touches are ignored while it is empty.
    engine::Ref<FishMain> main;
    std::vector<engine::Ref<FishParts>> parts;
    engine::Ref<FishParts> fin;
    engine::Ref<ActiveObjectSelector> bodyAOS;
    engine::Ref<engine::GameObject> eyeGroup;
    engine::Ref<AudioClipPlayerLang> fishVoicePlayer;

    void ResetAll();
    void ShowResult(int result);
    void ShowPose(int pose);
    void OnTouchFace();
    void OnTouchFaceEnd();

protected:
    void Start() override;
};
