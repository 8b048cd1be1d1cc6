#pragma once

#include "cards/Harp/HarpString.h"
#include "cards/Harp/HarpStringsSoundSet.h"
#include "cards/Harp/IHarpOnChangeState.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"

#include <vector>

// The strings together: gives each string its note of the instrument being played.
class HarpStringRoot : public engine::Behaviour, public IHarpOnChangeState
{
    ENGINE_TYPE(HarpStringRoot, engine::Behaviour)
public:
    std::vector<engine::Ref<HarpString>> strings; // in order
    std::vector<HarpStringsSoundSet> soundSets;

    void OnChangeState(HarpState nextState) override;

protected:
    void Awake() override;
};
