/*
 * Keeps one place supplied with gears: it makes a random one at the start, and another when an
 * offered gear is handed over to the board. The handover reaches it through the callback given to
 * the manager's Setup. Gears made here stay in _curGearManagers until ClearGears destroys them or
 * Remove drops them after their trip home.
 */
#include "cards/Gear/GearGearGenerator.h"

#include "cards/Gear/GearGearManager.h"
#include "cards/Gear/GearNormalGear.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"

#include <algorithm>
#include <string>

ENGINE_DEFINE_TYPE(GearGearGenerator)

void GearGearGenerator::Describe(engine::TypeBuilder<GearGearGenerator>& type)
{
    type.Field("_gearPrefabs", &GearGearGenerator::_gearPrefabs)
        .Operation("GenerateGear", &GearGearGenerator::GenerateGear)
        .Operation("ClearGears", &GearGearGenerator::ClearGears);
}

void GearGearGenerator::Start()
{
    GenerateGear();
}

void GearGearGenerator::GenerateGear()
{
    if (_gearPrefabs.empty())
        return;
    // The result is used as an index unchecked, so this relies on the upper bound being exclusive;
    // an empty list was ruled out above.
    const int pick = engine::Random::Range(0, static_cast<int>(_gearPrefabs.size()));
    const engine::GameObject* prefab = _gearPrefabs[static_cast<std::size_t>(pick)].get();
    if (!prefab)
        return;
    engine::GameObject& instance = engine::Instantiate(*prefab, &GetTransform());
    GearGearManager* manager = instance.GetComponent<GearGearManager>();
    if (!manager)
        return;
    instance.GetTransform().SetPosition(GetTransform().Position());
    // The callback can run long after this call, so it holds a Ref and tests it instead of
    // capturing this.
    const engine::Ref<GearGearGenerator> self(this);
    manager->Setup(this,
                   [self]()
                   {
                       if (GearGearGenerator* generator = self.Get())
                           generator->GenerateGear();
                   });
    _curGearManagers.emplace_back(manager);
}

void GearGearGenerator::ClearGears()
{
    engine::Log::Info(Name() + " ClearGears:" + std::to_string(_curGearManagers.size()));
    while (!_curGearManagers.empty())
    {
        GearGearManager* manager = _curGearManagers.back().Get();
        _curGearManagers.pop_back();
        if (!manager)
            continue;
        // Unlinked before it is destroyed, so that gears still on the board drop their links to
        // it.
        if (GearNormalGear* normal = manager->_normalGear.Get())
            normal->Unlink();
        engine::Destroy(manager->GetGameObject());
    }
}

void GearGearGenerator::Remove(const GearGearManager& manager)
{
    // Entries whose manager is gone are swept out too. The manager itself is not destroyed here;
    // that is left to the caller.
    std::erase_if(_curGearManagers,
                  [&manager](const engine::Ref<GearGearManager>& ref) { return !ref || ref.Get() == &manager; });
}
