#pragma once

#include "core/audio/AudioHandle.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/Behaviour.h"

#include <memory>
#include <optional>
#include <vector>

// Plays one clip of a list at random: layered one-shots, or, managed, on one channel where each sound replaces
// the last.
class SoundEffectPlay : public engine::Behaviour
{
    ENGINE_TYPE(SoundEffectPlay, engine::Behaviour)
public:
    std::vector<std::shared_ptr<engine::AudioClip>> clips;
    std::optional<AudioHandle> handle;
    bool isManaged = false;

    void PlayClip();
};
