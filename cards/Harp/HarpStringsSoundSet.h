#pragma once

#include "cards/Harp/HarpState.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/TypeFwd.h"

#include <memory>
#include <vector>

// One instrument's notes, one per string in string order.
struct HarpStringsSoundSet
{
    HarpState tgtState = HarpState::HARP;
    std::vector<std::shared_ptr<engine::AudioClip>> stringAudioClips;

    static void DescribeRecord(engine::RecordBuilder<HarpStringsSoundSet>& record);
};
