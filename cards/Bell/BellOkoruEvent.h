#pragma once

#include "cards/Bell/BellEvent.h"
#include "core/audio/AudioHandle.h"

#include <memory>
#include <optional>
#include <vector>

namespace engine
{
class AudioClip;
}

// The angry scene: the mascot scolds until its voice ends.
class BellOkoruEvent : public BellEvent
{
    ENGINE_TYPE(BellOkoruEvent, BellEvent)
public:
    std::vector<std::shared_ptr<engine::AudioClip>> clips;
    std::optional<AudioHandle> handle;

    void PlayEvent() override;

protected:
    void Update() override;
};
