/*
 * Repacks the pieces' drawing orders into consecutive numbers at the start and on request, so that
 * orders do not climb with each piece brought to the front.
 */
#include "touch/vyx/VyxListSortingController.h"

#include "engine/object/GameObject.h"
#include "engine/object/TypeBuilder.h"
#include "touch/vyx/VyxListSorting.h"

#include <algorithm>

ENGINE_DEFINE_TYPE(VyxListSortingController)

void VyxListSortingController::Describe(engine::TypeBuilder<VyxListSortingController>& type)
{
    type.Field("sortingList", &VyxListSortingController::sortingList)
        .Field("minOrder", &VyxListSortingController::minOrder)
        .Operation("NormalizePieceOrder", &VyxListSortingController::NormalizePieceOrder);
}

void VyxListSortingController::Start()
{
    if (sortingList.empty())
        for (VyxListSorting* piece : GetGameObject().GetComponentsInChildren<VyxListSorting>())
            sortingList.emplace_back(piece);
    NormalizePieceOrder();
}

void VyxListSortingController::NormalizePieceOrder()
{
    // Pieces that are gone must leave before the sort, whose comparison dereferences both sides.
    std::erase_if(sortingList, [](const engine::Ref<VyxListSorting>& piece) { return !piece; });
    // Stable, so pieces with equal orders keep their places in the list. With minOrder 10, pieces
    // at 10, 13 and 12 get 10, 12 and 11.
    std::stable_sort(sortingList.begin(), sortingList.end(),
                     [](const auto& a, const auto& b) { return a->GetSortingOrder() < b->GetSortingOrder(); });
    for (std::size_t i = 0; i < sortingList.size(); ++i)
        sortingList[i]->SetSortingOrder(minOrder + static_cast<int>(i));
}

int VyxListSortingController::MaxOrder()
{
    // Counts living pieces only, as one may have gone since the last packing; 3 pieces from 10
    // give 13.
    _maxOrder = minOrder + static_cast<int>(std::count_if(sortingList.begin(), sortingList.end(),
                                                          [](const auto& piece) { return bool(piece); }));
    return _maxOrder;
}
