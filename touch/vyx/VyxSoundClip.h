#pragma once

#include "core/audio/AudioHandle.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "touch/vyx/VyxCommon.h"

#include <memory>
#include <optional>
#include <vector>

// A press plays a random clip of a list: layered one-shots, or in single mode one managed sound that each press
// replaces.
class VyxSoundClip : public VyxCommon
{
    ENGINE_TYPE(VyxSoundClip, VyxCommon)
public:
    std::vector<std::shared_ptr<engine::AudioClip>> clips;
    bool isSingle = false;
    bool isLoop = false;
    bool releaseToStop = false;
    std::shared_ptr<engine::AudioClip> curClip;
    std::optional<AudioHandle> handle;

    void OnTouchBegan(engine::PointerEventData& eventData) override;
    void OnTouchEnd(engine::PointerEventData& eventData) override;
};
