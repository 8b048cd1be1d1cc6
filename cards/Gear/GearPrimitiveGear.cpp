/*
 * Lets a generator's gear be dragged and sent back. Setup has to come first: it looks up the
 * sorting group and the easer on the same object and stores the generator and the release callback
 * that the other methods use. A touch then raises the gear's drawing order, a release runs the
 * callback, and MoveToGenerator turns the gear off and eases it to the generator's current
 * position.
 */
#include "cards/Gear/GearPrimitiveGear.h"

#include "cards/Gear/GearGearGenerator.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/render/SortingGroup.h"
#include "touch/easer/EaserMoveOnUpdate.h"

#include <utility>

ENGINE_DEFINE_TYPE(GearPrimitiveGear)

void GearPrimitiveGear::Describe(engine::TypeBuilder<GearPrimitiveGear>& type)
{
    type.Field("_sortingGroup", &GearPrimitiveGear::_sortingGroup)
        .Field("_gearGenerator", &GearPrimitiveGear::_gearGenerator)
        .Field("_easerMoveOnUpdate", &GearPrimitiveGear::_easerMoveOnUpdate);
}

void GearPrimitiveGear::Setup(GearGearGenerator* gearGenerator, std::function<void()> onTouchEnd)
{
    _sortingGroup.Reset(GetComponent<engine::SortingGroup>());
    _easerMoveOnUpdate.Reset(GetComponent<EaserMoveOnUpdate>());
    _gearGenerator.Reset(gearGenerator);
    _onTouchEnd = std::move(onTouchEnd);
}

void GearPrimitiveGear::MoveToGenerator(std::function<void()> onEndMove)
{
    SetIsEnabled(false);
    EaserMoveOnUpdate* tween = _easerMoveOnUpdate.Get();
    const GearGearGenerator* generator = _gearGenerator.Get();
    // Without an easer or a generator there is no flight, so the callback runs at once; a caller
    // that waits for it would otherwise never go on.
    if (!tween || !generator)
    {
        if (onEndMove)
            onEndMove();
        return;
    }
    tween->EaseMove(generator->GetTransform().Position(), FLY_BACK_SECONDS, std::move(onEndMove));
}

void GearPrimitiveGear::OnTouchBegan(engine::PointerEventData& eventData)
{
    VyxBehaviour::OnTouchBegan(eventData);
    if (engine::SortingGroup* group = _sortingGroup.Get())
        group->sortingOrder = HELD_ORDER;
}

void GearPrimitiveGear::OnTouchEnd(engine::PointerEventData& eventData)
{
    VyxBehaviour::OnTouchEnd(eventData);
    // Calling an empty std::function throws, so a gear without a callback skips the hand-over.
    if (_onTouchEnd)
        _onTouchEnd();
}
