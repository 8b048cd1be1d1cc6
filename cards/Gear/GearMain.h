#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"

#include <vector>

class GearGearGenerator;
class GearMofliGear;
class GearStartGear;

// The gear card: sets the start and Mofli gears up and resets the board on request.
class GearMain : public engine::Behaviour
{
    ENGINE_TYPE(GearMain, engine::Behaviour)
public:
    engine::Ref<GearStartGear> _startGear;
    engine::Ref<GearMofliGear> _mofliGear;
    std::vector<engine::Ref<GearGearGenerator>> gearGenerators;

    // The Mofli gear still and plain again, every gear of the board gone and one new one at each generator.
    void InitScene();

protected:
    void Start() override;
};
