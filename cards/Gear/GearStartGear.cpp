/*
 * Setup fixes the gear's size, its randomly drawn direction and its origin scale and marks it as
 * moving; Update then turns it through UpdateRot.
 */
#include "cards/Gear/GearStartGear.h"

#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Random.h"

ENGINE_DEFINE_TYPE(GearStartGear)

void GearStartGear::Describe(engine::TypeBuilder<GearStartGear>& type)
{
    type.Operation("Setup", &GearStartGear::Setup);
}

void GearStartGear::Setup()
{
    SetSizeType(GearSizeType::Small);
    IsLeftRot = engine::Random::Range(0, 2) == 0;
    IsMoving = true;
    SetOriginScale(GetTransform().LocalScale().x);
}

void GearStartGear::Update()
{
    UpdateRot();
}
