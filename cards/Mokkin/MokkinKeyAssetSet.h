/*
 * Holds the data that MokkinRoot looks up by form and hands out to its keys.
 */
#pragma once

#include "cards/Mokkin/MokkinState.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/assets/Sprite.h"
#include "engine/object/TypeFwd.h"

#include <memory>
#include <vector>

// One form's key pictures and sounds, in key order.
struct MokkinKeyAssetSet
{
    MokkinState state = MokkinState::MOKKIN;
    // Entry i belongs to key i; keys past the end keep their picture.
    std::vector<std::shared_ptr<engine::Sprite>> mokkinSprites;
    std::vector<std::shared_ptr<engine::AudioClip>> mokkinClips;

    static void DescribeRecord(engine::RecordBuilder<MokkinKeyAssetSet>& record);
};
