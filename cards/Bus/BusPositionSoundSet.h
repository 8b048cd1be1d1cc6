/*
 * Ties one area to three clips. BusSound uses the first set whose state matches, and an empty clip
 * leaves that language silent.
 */
#pragma once

#include "cards/Bus/BusPositionState.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/TypeFwd.h"

#include <memory>

// An area's announcement in each language.
struct BusPositionSoundSet
{
    BusPositionState state = BusPositionState::FUJI;
    std::shared_ptr<engine::AudioClip> jp;
    std::shared_ptr<engine::AudioClip> en;
    std::shared_ptr<engine::AudioClip> cn;

    static void DescribeRecord(engine::RecordBuilder<BusPositionSoundSet>& record);
};
