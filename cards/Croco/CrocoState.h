/*
 * Names the steps of a round, which runs Fresh, HaveVirus, Washing, WashAllVirus, Ugai and back to
 * Fresh, not in numeric order.
 */
#pragma once

#include "engine/object/TypeFwd.h"

// Where the tooth brushing stands.
enum class CrocoState
{
    HaveVirus = 0,
    Washing = 1,
    WashAllVirus = 2,
    Ugai = 3, // gargling
    Fresh = 4,
};

ENGINE_ENUM_NAMES(CrocoState, {CrocoState::HaveVirus, "HaveVirus"}, {CrocoState::Washing, "Washing"},
                  {CrocoState::WashAllVirus, "WashAllVirus"}, {CrocoState::Ugai, "Ugai"}, {CrocoState::Fresh, "Fresh"})
