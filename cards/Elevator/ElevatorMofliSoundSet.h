#pragma once

#include "core/audio/AudioHandle.h"
#include "core/audio/AudioPlayOption.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/TypeFwd.h"

#include <memory>
#include <optional>

// One line of the Mofli in three languages.
struct ElevatorMofliSoundSet
{
    std::shared_ptr<engine::AudioClip> clipJa;
    std::shared_ptr<engine::AudioClip> clipEn;
    std::shared_ptr<engine::AudioClip> clipCn;

    // The player's language's clip: Japanese, Chinese, or English for any other.
    const std::shared_ptr<engine::AudioClip>& LocalizeClip() const;
    // Plays that clip on `handle`'s channel and gives the channel; nothing plays without a clip or a sound manager.
    std::optional<AudioHandle> SoundClip(const std::optional<AudioHandle>& handle, const AudioPlayOption& option) const;
    std::optional<AudioHandle> SoundClip(const std::optional<AudioHandle>& handle) const;

    static void DescribeRecord(engine::RecordBuilder<ElevatorMofliSoundSet>& record);
};
