#pragma once

#include "engine/object/Ref.h"
#include "touch/vyx/VyxBehaviour.h"

#include <functional>

namespace engine
{
class SortingGroup;
}

class EaserMoveOnUpdate;
class GearGearGenerator;

// A gear as its generator offers it: dragged off and let go it hands over to its board gear; sent back it flies
// home.
class GearPrimitiveGear : public VyxBehaviour
{
    ENGINE_TYPE(GearPrimitiveGear, VyxBehaviour)
public:
    static constexpr int HELD_ORDER = 100;
    static constexpr float FLY_BACK_SECONDS = 0.5f;

    engine::Ref<engine::SortingGroup> _sortingGroup;
    std::function<void()> _onTouchEnd;
    engine::Ref<GearGearGenerator> _gearGenerator;
    engine::Ref<EaserMoveOnUpdate> _easerMoveOnUpdate;

    void Setup(GearGearGenerator* gearGenerator, std::function<void()> onTouchEnd);
    // A gear on its way home cannot be grabbed: let go again it would hand over a board gear that the end of the
    // flight then destroys.
    void MoveToGenerator(std::function<void()> onEndMove);

    void OnTouchBegan(engine::PointerEventData& eventData) override;
    void OnTouchEnd(engine::PointerEventData& eventData) override;
};
