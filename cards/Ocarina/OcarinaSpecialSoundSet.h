#pragma once

#include "core/localize/LocalizeSystem.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/TypeFwd.h"

#include <memory>
#include <vector>

// One language's voice lines of the special mode, one per hole for each speaker.
struct OcarinaSpecialSoundSet
{
    LocalizeSystem::Language language = LocalizeSystem::Language::Unknown;
    std::vector<std::shared_ptr<engine::AudioClip>> mofliClips;
    std::vector<std::shared_ptr<engine::AudioClip>> gachoClips;

    static void DescribeRecord(engine::RecordBuilder<OcarinaSpecialSoundSet>& record);
};
