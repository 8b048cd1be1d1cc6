#pragma once

#include "engine/assets/Asset.h"
#include "engine/object/TypeFwd.h"

#include <memory>

// One clip per language, written inline in a card's fields.
struct ThreeLanguagesAudioClip
{
    std::shared_ptr<engine::AudioClip> clip_JP;
    std::shared_ptr<engine::AudioClip> clip_EN;
    std::shared_ptr<engine::AudioClip> clip_CN;

    // None for Unknown.
    std::shared_ptr<engine::AudioClip> GetCurClip() const;

    static void DescribeRecord(engine::RecordBuilder<ThreeLanguagesAudioClip>& record);
};
