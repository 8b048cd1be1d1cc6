/*
 * Draws one variant for the hole, makes it the only active one of the list and starts it from
 * hiding.
 */
#include "cards/Whack/WhackMofliSelector.h"

#include "cards/Whack/WhackMofli.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Random.h"

ENGINE_DEFINE_TYPE(WhackMofliSelector)

void WhackMofliSelector::Describe(engine::TypeBuilder<WhackMofliSelector>& type)
{
    type.Field("whackMoflis", &WhackMofliSelector::whackMoflis)
        .Operation("SelectWhackMofliRandom", &WhackMofliSelector::SelectWhackMofliRandom);
}

void WhackMofliSelector::SelectWhackMofliRandom()
{
    if (whackMoflis.empty())
        for (WhackMofli* variant : GetGameObject().GetComponentsInChildren<WhackMofli>())
            whackMoflis.emplace_back(variant);
    if (whackMoflis.empty())
        return;
    const int pick = engine::Random::Range(0, static_cast<int>(whackMoflis.size()));
    // Goes through the whole list, so that the variant of the previous game is switched off.
    for (std::size_t i = 0; i < whackMoflis.size(); ++i)
        if (WhackMofli* variant = whackMoflis[i].Get())
            variant->GetGameObject().SetActive(static_cast<int>(i) == pick);
    _cur = whackMoflis[static_cast<std::size_t>(pick)];
    if (WhackMofli* drawn = _cur.Get())
    {
        // Ends any wait left from earlier before Hide starts a new cycle; otherwise two could
        // drive the same Mofli.
        drawn->StopCycle();
        drawn->Hide();
    }
}
