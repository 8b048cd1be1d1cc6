#pragma once

#include "core/audio/AudioHandle.h"
#include "touch/vyx/VyxCommon.h"

#include <optional>
#include <string>
#include <vector>

// A press plays a random clip named in a list, from the language's folder when localised.
class VyxSoundPath : public VyxCommon
{
    ENGINE_TYPE(VyxSoundPath, VyxCommon)
public:
    std::vector<std::string> paths;
    bool localize = false;
    bool isSingle = false;
    bool isLoop = false;
    bool releaseToStop = false;
    std::string curPath;
    std::optional<AudioHandle> handle;

    void OnTouchBegan(engine::PointerEventData& eventData) override;
    void OnTouchEnd(engine::PointerEventData& eventData) override;
};
