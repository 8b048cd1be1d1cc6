#pragma once

#include "cards/UFO/UFOState.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/TypeFwd.h"

#include <memory>

// The sound of one phase of the game, looped or once.
struct UFOSoundeSet
{
    UFOState state = UFOState::START;
    std::shared_ptr<engine::AudioClip> clip;
    bool isLoop = false;

    static void DescribeRecord(engine::RecordBuilder<UFOSoundeSet>& record);
};
