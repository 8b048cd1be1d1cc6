/*
 * Counts the fish eaten and switches the mascot's look once there are enough, while Setup brings
 * back the count, the fish and the first look.
 */
#include "cards/Ship/ShipIsland.h"

#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(ShipIsland)

void ShipIsland::Describe(engine::TypeBuilder<ShipIsland>& type)
{
    type.Field("fishCount", &ShipIsland::fishCount)
        .Field("fishes", &ShipIsland::fishes)
        .Field("mofliAOS", &ShipIsland::mofliAOS)
        .Operation("EatFish", &ShipIsland::EatFish)
        .Operation("Setup", &ShipIsland::Setup);
}

void ShipIsland::Setup()
{
    fishCount = 0;
    for (const auto& fish : fishes)
        if (fish)
            fish->SetActive(true);
    if (mofliAOS)
        mofliAOS->SelectObjectByIndex(0);
}

void ShipIsland::EatFish()
{
    ++fishCount;
    // The equality makes the switch happen once; a fourth fish selects nothing again.
    if (fishCount == FULL_AFTER && mofliAOS)
        mofliAOS->SelectObjectByIndex(1);
}
