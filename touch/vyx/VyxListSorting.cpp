/*
 * Treats the sprite renderers of a piece as one layer and, on a press, has the controller repack
 * the set before taking the order just above it.
 */
#include "touch/vyx/VyxListSorting.h"

#include "engine/object/GameObject.h"
#include "engine/object/TypeBuilder.h"
#include "engine/render/SpriteRenderer.h"
#include "touch/vyx/VyxListSortingController.h"

ENGINE_DEFINE_TYPE(VyxListSorting)

void VyxListSorting::Describe(engine::TypeBuilder<VyxListSorting>& type)
{
    type.Operation("SetSortingOrder", &VyxListSorting::SetSortingOrder);
}

void VyxListSorting::Awake()
{
    controller.Reset(GetComponentInParent<VyxListSortingController>());
}

void VyxListSorting::CollectRenderers()
{
    if (_collected)
        return;
    // Set even when nothing is found, so the search runs once and renderers added later are not
    // picked up.
    _collected = true;
    for (engine::SpriteRenderer* renderer : GetGameObject().GetComponentsInChildren<engine::SpriteRenderer>())
        srArray.emplace_back(renderer);
}

void VyxListSorting::SetSortingOrder(int order)
{
    CollectRenderers();
    for (const auto& renderer : srArray)
        if (renderer)
            renderer->sortingOrder = order;
}

int VyxListSorting::GetSortingOrder()
{
    CollectRenderers();
    for (const auto& renderer : srArray)
        if (renderer)
            return renderer->sortingOrder;
    return 0;
}

void VyxListSorting::OnTouchBegan(engine::PointerEventData&)
{
    VyxListSortingController* owner = controller.Get();
    if (!owner)
        return;
    // Packing comes first because MaxOrder counts pieces instead of reading their orders: only a
    // packed set is sure to lie below its result.
    owner->NormalizePieceOrder();
    SetSortingOrder(owner->MaxOrder());
}
