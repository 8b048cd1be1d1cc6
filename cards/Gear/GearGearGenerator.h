#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

#include <memory>
#include <vector>

class GearGearManager;

// A place at the board's edge that offers one gear at a time, made from one of its templates.
class GearGearGenerator : public engine::Behaviour
{
    ENGINE_TYPE(GearGearGenerator, engine::Behaviour)
public:
    std::vector<std::shared_ptr<engine::GameObject>> _gearPrefabs; // each rooted in a GearGearManager
    std::vector<engine::Ref<GearGearManager>> _curGearManagers;    // made here and not yet sent back or cleared

    const std::vector<engine::Ref<GearGearManager>>& CurGearManagers() const { return _curGearManagers; }

    void GenerateGear();
    void ClearGears();
    void Remove(const GearGearManager& manager);

protected:
    void Start() override;
};
