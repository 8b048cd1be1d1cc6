/*
 * Key by which scenery, passengers and announcements are matched to the bus's current area.
 */
#pragma once

#include "engine/object/TypeFwd.h"

// The area the bus is driving through.
enum class BusPositionState
{
    FUJI = 0,
    HANA = 1,
    MACHI = 2,
    YUENCHI = 3,
    // Held by a passenger who has not boarded.
    NULL_STATE = 4, // none
};

ENGINE_ENUM_NAMES(BusPositionState, {BusPositionState::FUJI, "FUJI"}, {BusPositionState::HANA, "HANA"},
                  {BusPositionState::MACHI, "MACHI"}, {BusPositionState::YUENCHI, "YUENCHI"},
                  {BusPositionState::NULL_STATE, "NULL"})
