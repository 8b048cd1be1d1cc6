#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"

#include <vector>

class VyxListSorting;

// Keeps a set of pieces drawn in a packed run of orders from `minOrder`, in their present order.
class VyxListSortingController : public engine::Behaviour
{
    ENGINE_TYPE(VyxListSortingController, engine::Behaviour)
public:
    std::vector<engine::Ref<VyxListSorting>> sortingList; // empty: the pieces of the object and below
    int minOrder = 0;

    // Sorts the pieces by their order and gives them minOrder, minOrder + 1, ... Pieces that are gone are dropped.
    void NormalizePieceOrder();
    // One above the last packed order: minOrder + the number of pieces.
    int MaxOrder();
    void SetMaxOrder(int order) { _maxOrder = order; }

protected:
    void Start() override;

private:
    int _maxOrder = 0;
};
