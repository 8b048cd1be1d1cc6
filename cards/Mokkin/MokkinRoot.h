#pragma once

#include "cards/Mokkin/IMokkinOnChangeState.h"
#include "cards/Mokkin/MokkinKey.h"
#include "cards/Mokkin/MokkinKeyAssetSet.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"

#include <vector>

// The set of keys: gives each key the picture and sound of the current form.
class MokkinRoot : public engine::Behaviour, public IMokkinOnChangeState
{
    ENGINE_TYPE(MokkinRoot, engine::Behaviour)
public:
    std::vector<MokkinKeyAssetSet> assetSets;
    std::vector<engine::Ref<MokkinKey>> mokkinKeys; // in key order

    void OnChangeState(MokkinState state) override;
};
