#pragma once

#include "core/audio/AudioHandle.h"
#include "engine/object/Behaviour.h"

#include <memory>
#include <optional>
#include <vector>

namespace engine
{
struct AudioClip;
}

// Plays one random clip of its list through the audio manager; bound to buttons and animation events.
class AudioClipPlayer : public engine::Behaviour
{
    ENGINE_TYPE(AudioClipPlayer, engine::Behaviour)
public:
    std::optional<AudioHandle> handle; // kept between plays, so managed plays share one channel
    std::vector<std::shared_ptr<engine::AudioClip>> clips;

    // Not managed: a one-shot; managed: on this component's own effect channel.
    void PlayClip(bool isManaged);
    // The same for any list and handle, so the language-choosing player plays exactly as this one.
    static void Play(const std::vector<std::shared_ptr<engine::AudioClip>>& clips, std::optional<AudioHandle>& handle,
                     bool isManaged);
};
