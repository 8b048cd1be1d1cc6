#pragma once

#include "core/audio/AudioHandle.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"

#include <array>

// Blends the hyper flight's fart channel into its jet channel as the catches add up.
class OnaraSEMixierHyper : public engine::Behaviour
{
    ENGINE_TYPE(OnaraSEMixierHyper, engine::Behaviour)
public:
    static engine::Ref<OnaraSEMixierHyper> Instance;

    float mixRate = 0.0f; // 0: fart sound alone, 1: jet sound alone; not bounded
    std::array<AudioHandle, 2> handles{AudioHandle{1, AudioType::SE}, AudioHandle{2, AudioType::SE}};

protected:
    void Start() override;
    void Update() override;
};
