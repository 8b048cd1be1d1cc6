/*
 * Pairs a mode with its objects, which the controller activates in that mode and hides in the
 * other.
 */
#pragma once

#include "cards/Ocarina/OcarinaState.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/TypeFwd.h"

#include <vector>

// The objects shown in one mode.
struct OcarinaObjectSet
{
    OcarinaState state = OcarinaState::NORMAL;
    std::vector<engine::Ref<engine::GameObject>> objects;

    static void DescribeRecord(engine::RecordBuilder<OcarinaObjectSet>& record);
};
