#pragma once

#include "engine/object/TypeFwd.h"

// How every cloud of the hyper flight moves; one state shared by all of them.
enum class OnaraCloudHyperState
{
    MOVEDOWN = 0,
    MOVEUP = 1,
    FASTMOVEUP = 2,
    STOP = 3,
};

ENGINE_ENUM_NAMES(OnaraCloudHyperState, {OnaraCloudHyperState::MOVEDOWN, "MOVEDOWN"},
                  {OnaraCloudHyperState::MOVEUP, "MOVEUP"}, {OnaraCloudHyperState::FASTMOVEUP, "FASTMOVEUP"},
                  {OnaraCloudHyperState::STOP, "STOP"})
