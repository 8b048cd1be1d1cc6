#pragma once

#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/Behaviour.h"

#include <memory>

// The countdown's tick: one every `fps` rendered frames while it plays.
class OnaraCountDownHyper : public engine::Behaviour
{
    ENGINE_TYPE(OnaraCountDownHyper, engine::Behaviour)
public:
    std::shared_ptr<engine::AudioClip> audioClip;
    int fps = 60; // rendered frames between ticks
    bool isPlay = false;
    int count = 0; // rendered frames since the last tick

protected:
    void Update() override;
};
