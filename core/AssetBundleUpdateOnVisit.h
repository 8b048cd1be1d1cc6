#pragma once

#include "engine/object/Behaviour.h"

// Checks the scene bundles each time its scene starts, as the top menu does: whatever is missing is fetched behind
// the update dialog.
class AssetBundleUpdateOnVisit : public engine::Behaviour
{
    ENGINE_TYPE(AssetBundleUpdateOnVisit, engine::Behaviour)
protected:
    void Start() override;
};
