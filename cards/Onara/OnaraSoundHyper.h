#pragma once

#include "cards/Onara/IOnaraOnChangeState.h"
#include "core/audio/AudioHandle.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/Behaviour.h"

#include <memory>
#include <optional>

// Loops the climbing sound for as long as the hyper flight climbs.
class OnaraSoundHyper : public engine::Behaviour, public IOnaraOnChangeState
{
    ENGINE_TYPE(OnaraSoundHyper, engine::Behaviour)
public:
    std::shared_ptr<engine::AudioClip> upClip;
    std::optional<AudioHandle> handle; // none until the first climb

    void OnChangeState(OnaraHyperState prevState, OnaraHyperState nextState) override;
};
