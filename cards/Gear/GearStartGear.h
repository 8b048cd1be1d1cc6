#pragma once

#include "cards/Gear/GearGear.h"

// The gear that drives every chain: it turns from the start, in a direction drawn once.
class GearStartGear : public GearGear
{
    ENGINE_TYPE(GearStartGear, GearGear)
public:
    void Setup();

protected:
    void Update() override;
};
