#pragma once

#include "cards/Bus/BusPositionSoundSet.h"
#include "cards/Bus/IBusOnChangeBodyState.h"
#include "cards/Bus/IBusOnChangePositionState.h"
#include "core/audio/AudioHandle.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/Behaviour.h"

#include <memory>
#include <optional>
#include <vector>

// The bus's sounds: each new area announced in the player's language (its pitch bent by the tilt), the engine
// while driving, the door, and the passengers' thanks.
class BusSound : public engine::Behaviour, public IBusOnChangeBodyState, public IBusOnChangePositionState
{
    ENGINE_TYPE(BusSound, engine::Behaviour)
public:
    static constexpr float PITCH_TILT_RATE = -0.5f;

    std::vector<BusPositionSoundSet> busPositionSoundSets;
    std::optional<AudioHandle> positionSoundHandle;
    std::shared_ptr<engine::AudioClip> doorOpenClip;
    std::shared_ptr<engine::AudioClip> onRunClip;
    std::shared_ptr<engine::AudioClip> arigatoJp;
    std::shared_ptr<engine::AudioClip> arigatoEn;
    std::shared_ptr<engine::AudioClip> arigatoCn;
    std::optional<AudioHandle> arigatoHandle;
    std::optional<AudioHandle> bodyStateSoundHandle;
    bool isFirstChangePosition = true;

    void Arigato();

    void OnChangeBodyState(BusBodyState state) override;
    void OnChangePositionState(BusPositionState state) override;

protected:
    void Awake() override;
    void FixedUpdate() override;
};
