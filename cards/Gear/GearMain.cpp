/*
 * Prepares the start and Mofli gears when the scene begins, and on request resets the Mofli gear
 * and replaces the gears of each generator.
 */
#include "cards/Gear/GearMain.h"

#include "cards/Gear/GearGearGenerator.h"
#include "cards/Gear/GearMofliGear.h"
#include "cards/Gear/GearStartGear.h"
#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(GearMain)

void GearMain::Describe(engine::TypeBuilder<GearMain>& type)
{
    type.Field("_startGear", &GearMain::_startGear)
        .Field("_mofliGear", &GearMain::_mofliGear)
        .Field("gearGenerators", &GearMain::gearGenerators)
        .Operation("InitScene", &GearMain::InitScene);
}

void GearMain::Start()
{
    if (GearStartGear* start = _startGear.Get())
        start->Setup();
    if (GearMofliGear* mofli = _mofliGear.Get())
        mofli->Setup();
}

void GearMain::InitScene()
{
    if (GearMofliGear* mofli = _mofliGear.Get())
        mofli->Setup();
    for (const engine::Ref<GearGearGenerator>& ref : gearGenerators)
        if (GearGearGenerator* generator = ref.Get())
        {
            // Clearing comes first, or the new gear would be destroyed along with the old ones. It
            // also unlinks the board gears from the start gear, which is not set up again here.
            generator->ClearGears();
            generator->GenerateGear();
        }
}
