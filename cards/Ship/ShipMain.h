#pragma once

#include "cards/Ship/ShipIsland.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/object/TypeFwd.h"

// What lies under the ship: it switches between island and whale each time the turning passes a whole turn.
class ShipMain : public engine::Behaviour
{
    ENGINE_TYPE(ShipMain, engine::Behaviour)
public:
    enum class ShipState
    {
        ISLAND = 0,
        WHALE = 1,
    };

    ShipState state = ShipState::ISLAND;
    engine::Ref<ShipIsland> island;

    // The new underside for an unbounded rotation in degrees, or -1 when it stays.
    int CheckState(float rot);
    bool IsWhale() const { return state == ShipState::WHALE; }
    bool IsIsland() const { return state == ShipState::ISLAND; }
};

ENGINE_ENUM_NAMES(ShipMain::ShipState, {ShipMain::ShipState::ISLAND, "ISLAND"}, {ShipMain::ShipState::WHALE, "WHALE"})
