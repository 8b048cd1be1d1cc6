/*
 * Holds the fishing game's state, tuning values and result codes. FishMofli asks isPlaying()
 * before it calls CheckResult, and Update runs the restart timer only while that flag is false.
 */
#pragma once

#include "core/audio/AudioClipPlayerLang.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"

#include <memory>

class FishMofli;
class FishSet;

// The fishing card: one pull in ten ends the catch (the fish gets away, bursts or vanishes); three seconds later
// everything is put back.
class FishMain : public engine::Behaviour
{
    ENGINE_TYPE(FishMain, engine::Behaviour)
public:
    // FishMofli passes these codes straight to its pose selector, where 0 is the rest pose, and
    // FishSet::ShowResult switches on the same numbers as literals. Renumbering them means
    // changing both.
    static constexpr int RESULT_PULLED = 1;
    static constexpr int RESULT_GOT_AWAY = 2;
    static constexpr int RESULT_BURST = 3;
    static constexpr int RESULT_VANISHED = 4;
    static constexpr float END_CHANCE_ABOVE = 0.9f;
    static constexpr float RESTART_SECONDS = 3.0f;

    engine::Ref<FishSet> fishSet;
    engine::Ref<FishMofli> mofli;
    float elaplsedTime = 0.0f;
    engine::Ref<AudioClipPlayerLang> mofliVoicePlayer;
    std::shared_ptr<engine::AudioClip> lineSE;
    std::shared_ptr<engine::AudioClip> successSE;
    std::shared_ptr<engine::AudioClip> failSE;

    bool isPlaying() const { return _isPlaying; }
    void Setup();
    void ReleaseMofli();
    int CheckResult();
    void PlayMofliVoice() {}

protected:
    void Start() override { _isPlaying = true; }
    void Update() override;

private:
    void Play(const std::shared_ptr<engine::AudioClip>& clip) const;

    // False until Start runs, so earlier touches are ignored.
    bool _isPlaying = false;
};
