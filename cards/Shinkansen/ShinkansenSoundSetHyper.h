#pragma once

#include "cards/Shinkansen/ShinkansenAppearanceHyperState.h"
#include "core/audio/AudioHandle.h"
#include "engine/assets/Asset.h"
#include "engine/object/TypeFwd.h"

#include <memory>
#include <optional>

// The sound of one moment of a hyper train's pass, and the managed channel it last played on.
struct ShinkansenSoundSetHyper
{
    ShinkansenAppearanceHyperState appearanceState = ShinkansenAppearanceHyperState::NORMAL;
    std::shared_ptr<engine::AudioClip> clip;
    std::optional<AudioHandle> handle; // none until the set first plays; never authored

    static void DescribeRecord(engine::RecordBuilder<ShinkansenSoundSetHyper>& record);
};
