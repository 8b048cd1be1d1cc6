/*
 * Numbers the trains from back to front. Each of the three sorts gathers the live trains, orders
 * them by one key, writes the list back to bodys and hands out orders by place. A touched train
 * raises its curOrder and calls SotringSprits; its release calls SortingSpritsAtYAxis, which goes
 * by height again.
 */
#include "cards/Shinkansen/ShinkansenSotringController.h"

#include "cards/Shinkansen/ShinkansenBodyHyper.h"
#include "engine/object/TypeBuilder.h"
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

ENGINE_DEFINE_TYPE(ShinkansenSotringController)

void ShinkansenSotringController::Describe(engine::TypeBuilder<ShinkansenSotringController>& type)
{
    type.Field("bodys", &ShinkansenSotringController::bodys)
        .Operation("SortingSpritsAtYAxis", &ShinkansenSotringController::SortingSpritsAtYAxis)
        .Operation("SotringSprits", &ShinkansenSotringController::SotringSprits)
        .Operation("SortingBodys", &ShinkansenSotringController::SortingBodys);
}

void ShinkansenSotringController::Awake()
{
    _instance.Reset(this);
}

std::vector<ShinkansenBodyHyper*> ShinkansenSotringController::LiveBodys() const
{
    std::vector<ShinkansenBodyHyper*> live;
    for (const auto& body : bodys)
        if (ShinkansenBodyHyper* train = body.Get())
            live.push_back(train);
    return live;
}

void ShinkansenSotringController::WriteBack(const std::vector<ShinkansenBodyHyper*>& sorted)
{
    // Replaces the whole list, so entries without a live train drop out at the first sort.
    bodys.assign(sorted.begin(), sorted.end());
}

void ShinkansenSotringController::SortingSpritsAtYAxis()
{
    std::vector<ShinkansenBodyHyper*> sorted = LiveBodys();
    // The sort is not stable, so trains at exactly the same height may come out in either order.
    std::sort(sorted.begin(), sorted.end(),
              [](const ShinkansenBodyHyper* a, const ShinkansenBodyHyper* b) { return a->CompareTo(*b) < 0; });
    WriteBack(sorted);
    for (std::size_t k = 0; k < sorted.size(); ++k)
    {
        const int i = static_cast<int>(k);
        sorted[k]->curOrder = i + 1;
        sorted[k]->SetSpriteOrders(3 + 3 * i);
        sorted[k]->SetBodySpriteOrder(i + 1);
    }
}

void ShinkansenSotringController::SotringSprits()
{
    std::vector<ShinkansenBodyHyper*> sorted = LiveBodys();
    std::sort(sorted.begin(), sorted.end(),
              [](const ShinkansenBodyHyper* a, const ShinkansenBodyHyper* b) { return a->curOrder < b->curOrder; });
    WriteBack(sorted);
    for (std::size_t k = 0; k < sorted.size(); ++k)
    {
        const int i = static_cast<int>(k);
        // Turns a held train's 100 back into a plain place, such as 3 among three trains, so the
        // numbers stay without gaps.
        sorted[k]->curOrder = i + 1;
        // A train takes four orders from colour layer to air, so steps of 4 keep the bands apart:
        // 4 to 7, then 8 to 11.
        sorted[k]->SetSpriteOrders(4 + 4 * i);
        sorted[k]->SetBodySpriteOrder(i + 1);
    }
}

void ShinkansenSotringController::SortingBodys()
{
    std::vector<ShinkansenBodyHyper*> sorted = LiveBodys();
    const auto ownOrder = [](const ShinkansenBodyHyper* train)
    {
        const engine::SpriteRenderer* own = train->GetSpriteRenderer();
        // A train without a sprite of its own counts as 0 and so sorts before those numbered from
        // 1.
        return own ? own->sortingOrder : 0;
    };
    std::sort(sorted.begin(), sorted.end(),
              [&](const ShinkansenBodyHyper* a, const ShinkansenBodyHyper* b) { return ownOrder(a) < ownOrder(b); });
    WriteBack(sorted);
    for (std::size_t k = 0; k < sorted.size(); ++k)
        sorted[k]->SetBodySpriteOrder(static_cast<int>(k) + 1);
}
