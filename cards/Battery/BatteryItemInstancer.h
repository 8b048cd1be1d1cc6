#pragma once

#include "engine/assets/Asset.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"

#include <memory>
#include <vector>

class BatteryItem;

// Brings the toys in turn, starting again after the last: each made here and sliding to its own place.
class BatteryItemInstancer : public engine::Behaviour
{
    ENGINE_TYPE(BatteryItemInstancer, engine::Behaviour)
public:
    static constexpr float ARRIVE_SECONDS = 1.0f;

    std::vector<std::shared_ptr<engine::GameObject>> batteryItems; // in the order of play
    int curIndex = -1;

    BatteryItem* InstanceItem();
    BatteryItem* InstanceItem(int index);
};
