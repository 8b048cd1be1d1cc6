#pragma once

#include "cards/Boushi/BoushiMofliSource.h"
#include "cards/Boushi/BoushiMofliState.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

#include <vector>

// What the Mofli shows in one costume: its standing pose and the poses a tap picks from.
struct BoushiMofliSourceSet
{
    BoushiMofliState tgtState = BoushiMofliState::NONE;
    engine::Ref<engine::GameObject> defaultGameObj;
    std::vector<BoushiMofliSource> sources;

    // Shows or hides every pose a tap picks from.
    void SetSourcesActive(bool active) const;

    static void DescribeRecord(engine::RecordBuilder<BoushiMofliSourceSet>& record);
};
