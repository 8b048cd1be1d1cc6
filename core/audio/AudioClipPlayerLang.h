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

// Plays one random clip of the current language's list: Japanese and Chinese their own, anything else English.
class AudioClipPlayerLang : public engine::Behaviour
{
    ENGINE_TYPE(AudioClipPlayerLang, engine::Behaviour)
public:
    std::optional<AudioHandle> handle;
    std::vector<std::shared_ptr<engine::AudioClip>> clips; // the list in use, chosen at each play
    std::vector<std::shared_ptr<engine::AudioClip>> clipsJP;
    std::vector<std::shared_ptr<engine::AudioClip>> clipsEN;
    std::vector<std::shared_ptr<engine::AudioClip>> clipsCN;

    void PlayClip(bool isManaged);
    // The next managed play uses this handle's channel.
    void SetAudioHandle(AudioHandle ah) { handle = ah; }
};
