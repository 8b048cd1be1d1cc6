#pragma once

#include "core/audio/AudioHandle.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "touch/vyx/VyxCommon.h"

#include <memory>
#include <optional>
#include <vector>

// A press plays a random clip of the current language's list, as one-shots or as one managed sound.
class VyxSoundLanguage : public VyxCommon
{
    ENGINE_TYPE(VyxSoundLanguage, VyxCommon)
public:
    using Clips = std::vector<std::shared_ptr<engine::AudioClip>>;

    Clips clipsJP;
    Clips clipsEN;
    Clips clipsCN;
    Clips clips; // the current language's list, chosen at each press
    bool isSingle = false;
    bool isLoop = false;
    bool releaseToStop = false;
    std::shared_ptr<engine::AudioClip> curClip;
    std::optional<AudioHandle> handle;

    void SetClips(Clips jp, Clips en, Clips cn);

    void OnTouchBegan(engine::PointerEventData& eventData) override;
    void OnTouchEnd(engine::PointerEventData& eventData) override;
};
