#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"

#include <functional>

class GearGearGenerator;
class GearNormalGear;
class GearPrimitiveGear;

// One gear of a generator in its two forms: the offered gear and the board gear it becomes when dropped.
class GearGearManager : public engine::Behaviour
{
    ENGINE_TYPE(GearGearManager, engine::Behaviour)
public:
    engine::Ref<GearPrimitiveGear> _primitiveGear;
    engine::Ref<GearNormalGear> _normalGear;
    engine::Ref<GearGearGenerator> _generator;

    void Setup(GearGearGenerator* generator, std::function<void()> onChangeGearType);
    // Back to the offered form, home to the generator, then gone.
    void MoveToGenerator();

private:
    void HandOver(const std::function<void()>& onChangeGearType);
};
