/*
 * Shuffles the grapes, then pairs them by index with the hidden items, moving each paired item to
 * its grape and drawing it one step behind. Only outerList is shuffled, which is enough to change
 * which grape covers which item. The grapes themselves stay where the scene put them.
 */
#include "cards/Grapes/GrapesMain.h"

#include "core/base/ListExtension.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Log.h"

#include <algorithm>
#include <string>

ENGINE_DEFINE_TYPE(GrapesMain)

void GrapesMain::Describe(engine::TypeBuilder<GrapesMain>& type)
{
    type.Field("outerList", &GrapesMain::outerList)
        .Field("innerList", &GrapesMain::innerList)
        .Field("normalInner", &GrapesMain::normalInner)
        .Field("mofliInner", &GrapesMain::mofliInner);
}

namespace
{

// An object drawn from several sprites sorts as one through its sorting group.
int* DrawOrderOf(engine::GameObject& object)
{
    // The result points into the component itself, so Deal can read a grape's order and write an
    // item's through the same function.
    if (auto* group = object.GetComponent<engine::SortingGroup>())
        return &group->sortingOrder;
    if (auto* sprite = object.GetComponent<engine::SpriteRenderer>())
        return &sprite->sortingOrder;
    if (auto* sprite = object.GetComponentInChildren<engine::SpriteRenderer>(true))
        return &sprite->sortingOrder;
    return nullptr;
}

} // namespace

void GrapesMain::Deal()
{
    ListExtension::Shuffle(outerList, 0);
    if (innerList.size() < outerList.size())
        engine::Log::Error("GrapesMain on " + GetGameObject().Name() + ": " + std::to_string(outerList.size()) +
                           " grapes but only " + std::to_string(innerList.size()) + " hidden items");
    // With 5 grapes and 4 items, four pairs are dealt and the fifth grape hides nothing; surplus
    // items stay where they are.
    const std::size_t count = std::min(outerList.size(), innerList.size());
    for (std::size_t i = 0; i < count; ++i)
    {
        engine::GameObject* grape = outerList[i].Get();
        engine::GameObject* item = innerList[i].Get();
        if (!grape || !item)
            continue;
        item->GetTransform().SetPosition(grape->GetTransform().Position());
        const int* grapeOrder = DrawOrderOf(*grape);
        int* itemOrder = DrawOrderOf(*item);
        // A grape at order 5 puts its item at 4. If either object has no order to use, the item is
        // moved but keeps its own.
        if (grapeOrder && itemOrder)
            *itemOrder = *grapeOrder - 1;
    }
}
