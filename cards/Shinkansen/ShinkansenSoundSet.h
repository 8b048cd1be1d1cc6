#pragma once

#include "cards/Shinkansen/ShinkansenAppearanceState.h"
#include "core/audio/AudioHandle.h"
#include "engine/assets/Asset.h"
#include "engine/object/TypeFwd.h"

#include <memory>
#include <optional>

// The sound of one moment of a train's pass (of either edition), and the managed channel it last played on.
struct ShinkansenSoundSet
{
    ShinkansenAppearanceState appearanceState = ShinkansenAppearanceState::NORMAL;
    std::shared_ptr<engine::AudioClip> clip;
    std::optional<AudioHandle> handle; // none until the set first plays; never authored

    static void DescribeRecord(engine::RecordBuilder<ShinkansenSoundSet>& record);
};
