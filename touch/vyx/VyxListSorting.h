#pragma once

#include "engine/object/Ref.h"
#include "touch/vyx/VyxBehaviour.h"

#include <vector>

class VyxListSortingController;

// A piece of a set whose drawing order a controller keeps packed: a press brings it in front of the others.
class VyxListSorting : public VyxBehaviour
{
    ENGINE_TYPE(VyxListSorting, VyxBehaviour)
public:
    engine::Ref<VyxListSortingController> controller; // on the object or its nearest ancestor
    // Of the object and its active descendants, gathered at first use: while a tree is being switched on, the
    // descendants of an object that is being created do not count as active yet.
    std::vector<engine::Ref<engine::SpriteRenderer>> srArray;

    // Every renderer of the piece gets the order.
    void SetSortingOrder(int order);
    // The order of its first renderer; 0 without one.
    int GetSortingOrder();

    void OnTouchBegan(engine::PointerEventData& eventData) override;

protected:
    void Awake() override;

private:
    void CollectRenderers();

    bool _collected = false;
};
