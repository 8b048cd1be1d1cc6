#pragma once

#include "core/audio/AudioChannel.h"
#include "core/audio/AudioHandle.h"
#include "core/audio/AudioManager.h"

#include <optional>
#include <string>

// The managed channel a card's handle names, none before its first play.
inline const AudioChannel* ManagedChannel(const std::optional<AudioHandle>& handle)
{
    if (!handle || !AudioManager::Instance())
        return nullptr;
    for (const auto& channel : AudioManager::Instance()->seChannels)
        if (channel && channel->Id == handle->Id)
            return channel.Get();
    return nullptr;
}

// The clip sounding on that channel, empty while it is silent.
inline std::string SoundingOn(const std::optional<AudioHandle>& handle)
{
    const AudioChannel* channel = ManagedChannel(handle);
    return channel && channel->IsPlaying() ? channel->ClipName() : std::string();
}
