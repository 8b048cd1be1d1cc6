#pragma once

#include "core/audio/AudioHandle.h"
#include "engine/object/Ref.h"
#include "touch/vyx/VyxBehaviour.h"

#include <memory>
#include <optional>
#include <vector>

class ActiveObjectSelector;
class ShuffleCupMain;

namespace engine
{
struct AudioClip;
}

// The hen mascot of the shell game: its pose (normal, happy, sad) picks the line it says; a tap makes it talk
// only while it looks normal.
class ShuffleCupMofli : public VyxBehaviour
{
    ENGINE_TYPE(ShuffleCupMofli, VyxBehaviour)
public:
    static constexpr int POSE_NORMAL = 0;
    static constexpr int POSE_SUCCESS = 1;
    static constexpr int POSE_FAILURE = 2;

    engine::Ref<ShuffleCupMain> main;
    engine::Ref<ActiveObjectSelector> sel;
    std::optional<AudioHandle> handle; // a new line cuts the one still playing
    std::vector<std::shared_ptr<engine::AudioClip>> normalVoice;
    std::vector<std::shared_ptr<engine::AudioClip>> successVoice;
    std::vector<std::shared_ptr<engine::AudioClip>> failVoice;

    void PlayVoice();

    void OnTouchBegan(engine::PointerEventData& eventData) override;

protected:
    void Start() override;

private:
    ActiveObjectSelector* Selector();
};
