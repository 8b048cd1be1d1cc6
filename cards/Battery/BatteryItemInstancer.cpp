/*
 * Makes toys from a list of templates: each copy starts at this object's position and slides to
 * where its template stands. The call without an index chooses the one after curIndex and hands it
 * to the indexed call, which makes the toy and stores the index.
 */
#include "cards/Battery/BatteryItemInstancer.h"

#include "cards/Battery/BatteryItem.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"

ENGINE_DEFINE_TYPE(BatteryItemInstancer)

void BatteryItemInstancer::Describe(engine::TypeBuilder<BatteryItemInstancer>& type)
{
    type.Field("batteryItems", &BatteryItemInstancer::batteryItems).Field("curIndex", &BatteryItemInstancer::curIndex);
}

BatteryItem* BatteryItemInstancer::InstanceItem()
{
    // From the starting -1 this gives 0; with three toys, 2 leads to 3 and so back to 0. An empty
    // list also gives 0, which the indexed call refuses.
    int index = curIndex + 1;
    if (index >= static_cast<int>(batteryItems.size()) || index < 0)
        index = 0;
    return InstanceItem(index);
}

BatteryItem* BatteryItemInstancer::InstanceItem(int index)
{
    // A refusal leaves curIndex as it was, so the next call tries the same place again.
    if (index < 0 || index >= static_cast<int>(batteryItems.size()) || !batteryItems[static_cast<std::size_t>(index)])
    {
        engine::Log::Error("BatteryItemInstancer on " + GetGameObject().Path() + ": no toy template at index " +
                           std::to_string(index) + " of " + std::to_string(batteryItems.size()));
        return nullptr;
    }
    const engine::GameObject& original = *batteryItems[static_cast<std::size_t>(index)];
    engine::GameObject& copy = engine::Instantiate(original);
    copy.GetTransform().SetPosition(GetTransform().Position());
    BatteryItem* item = copy.GetComponent<BatteryItem>();
    if (item)
        item->MoveObject(original.GetTransform().Position(), EaserEase::OutSine, ARRIVE_SECONDS);
    curIndex = index;
    return item;
}
