#pragma once

#include "engine/assets/Asset.h"
#include "engine/object/TypeFwd.h"

#include <memory>
#include <vector>

// One list of clips per language, written inline in a card's fields.
struct ThreeLanguagesAudioClips
{
    using Clips = std::vector<std::shared_ptr<engine::AudioClip>>;
    Clips clips_JP;
    Clips clips_EN;
    Clips clips_CN;

    // Empty for Unknown.
    const Clips& GetCurClips() const;
    // None (with a warning) for an index outside the current list.
    std::shared_ptr<engine::AudioClip> GetClip(int index) const;
    // None for an empty list.
    std::shared_ptr<engine::AudioClip> GetClipRandom() const;

    static void DescribeRecord(engine::RecordBuilder<ThreeLanguagesAudioClips>& record);
};
