/*
 * Derives the underside from the number of whole turns and sets up the island afresh at each
 * change.
 */
#include "cards/Ship/ShipMain.h"

#include "engine/object/TypeBuilder.h"

#include <cmath>
#include <cstdlib>

ENGINE_DEFINE_TYPE(ShipMain)

void ShipMain::Describe(engine::TypeBuilder<ShipMain>& type)
{
    type.Field("state", &ShipMain::state).Field("island", &ShipMain::island);
}

int ShipMain::CheckState(float rot)
{
    // 350 degrees floors to 0, island; 370 to 1, whale; -10 to -1, whose absolute value again
    // means whale.
    const long long turns = static_cast<long long>(std::floor(rot / 360.0f));
    const auto next = static_cast<ShipState>(std::llabs(turns) % 2);
    if (next == state)
        return -1;
    state = next;
    if (island)
        island->Setup();
    return static_cast<int>(state);
}
