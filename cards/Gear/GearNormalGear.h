#pragma once

#include "cards/Gear/GearGear.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/Ref.h"

#include <glm/vec2.hpp>

#include <memory>
#include <set>
#include <vector>

namespace engine
{
class SortingGroup;
}

class GearGearGenerator;
class GearGearManager;
class GearMofliGear;

// A gear the child puts on the board: dropped next to a turning gear it meshes and turns the other way while a
// chain links it to the start gear; reaching the Mofli gear as well, it sets that one turning.
class GearNormalGear : public GearGear
{
    ENGINE_TYPE(GearNormalGear, GearGear)
public:
    static constexpr int HELD_ORDER = 100;
    static constexpr int TURNING_ORDER = 10;

    engine::Ref<GearGearManager> _gearManager;
    engine::Ref<engine::SortingGroup> _sortingGroup;
    engine::Ref<GearGearGenerator> _gearGenerator;
    float _tgtScale = 2.2f; // x and y scale once dropped
    std::vector<std::shared_ptr<engine::AudioClip>> _fitSEs;
    std::vector<std::shared_ptr<engine::AudioClip>> _notFitSEs;

    void Setup(GearGearGenerator* gearGenerator, GearGearManager* gearManager);

    void OnTouchBegan(engine::PointerEventData& eventData) override;
    void OnTouchEnd(engine::PointerEventData& eventData) override;

    void OnTouchEnd(); // the drop
    void SetPosAndRot(const GearGear& baseGear);
    void MoveToGenerator();
    bool IsConnectedToStartGear() const;
    bool SearchForStartGear(const GearGear* currentGear, std::set<const GearGear*>& visited) const;

    GearGear* GetClosestMovingGear() const;
    int GetContactMovingGearsCount() const;
    int GetContactMovingNormalGearsCount() const;
    GearMofliGear* GetMofliGear() const;
    std::vector<GearNormalGear*> GetNotMovingNormalGears() const;

protected:
    void Update() override;

private:
    // The gear components on the colliders in reach, in the order the query gives them.
    std::vector<GearGear*> GearsInReach() const;
    void SetSortingOrder(int order);
    void PlaceAt(glm::vec2 position);
    // Step 7 of a drop: meshes with the base gear and the Mofli gear at once; false when no point will do.
    bool MeshWithMofli(GearGear& baseGear, GearMofliGear& mofli);
    void Play(const std::vector<std::shared_ptr<engine::AudioClip>>& clips) const;
};
