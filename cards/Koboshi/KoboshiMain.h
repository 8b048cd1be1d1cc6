#pragma once

#include "cards/Koboshi/KoboshiMainState.h"
#include "cards/Koboshi/KoboshiMofli.h"
#include "core/audio/AudioHandle.h"
#include "engine/assets/Asset.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"

#include <memory>
#include <optional>
#include <vector>

class ActiveObjectSelector;

// The tumbler card: shows the doll, or the running figure for a while after a burst of taps, and brings the doll
// back upright with a sound.
class KoboshiMain : public engine::Behaviour
{
    ENGINE_TYPE(KoboshiMain, engine::Behaviour)
public:
    static constexpr int OBJ_NORMAL = 0;
    static constexpr int OBJ_RUN = 1;
    static constexpr float RUN_SECONDS = 3.0f;

    engine::Ref<ActiveObjectSelector> activeObjectSelector; // 0 the doll, 1 the running figure
    KoboshiMainState curState = KoboshiMainState::NORMAL;
    engine::Ref<KoboshiMofli> normalMofli;
    std::shared_ptr<engine::AudioClip> restartClip;
    std::vector<KoboshiMofli::AudioClipLocalize> runClips;
    std::optional<AudioHandle> handle; // the run line, replaced by the restart sound
    float elapsedSeconds = 0.0f;

    void ChangeState(KoboshiMainState state);

protected:
    void Awake() override;
    void Update() override;

private:
    void Run();
};
