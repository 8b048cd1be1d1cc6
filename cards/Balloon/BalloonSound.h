#pragma once

#include "cards/Balloon/IBalloonOnChangeState.h"
#include "core/audio/AudioHandle.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/Behaviour.h"

#include <memory>
#include <optional>

// The balloon's sounds on one channel: the burner's roar, the whistle of a fast fall, the crash.
class BalloonSound : public engine::Behaviour, public IBalloonOnChangeState
{
    ENGINE_TYPE(BalloonSound, engine::Behaviour)
public:
    std::shared_ptr<engine::AudioClip> upClip;
    std::shared_ptr<engine::AudioClip> fastClip;
    std::shared_ptr<engine::AudioClip> fastToGroundClip;
    std::optional<AudioHandle> handle;

    void OnChangeState(BalloonState prevState, BalloonState nextState) override;
};
