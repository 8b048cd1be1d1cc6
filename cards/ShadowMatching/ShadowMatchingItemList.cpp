/*
 * Shuffles one character's silhouettes and gives each the index, offset and sprite that the config
 * holds for its new position. Deal runs on enabling and ApplyOffsets when the controller raises
 * its config event; both go through UsableConfig first, whose size check makes their indexing into
 * the config lists valid. The index stored in the item is what the controller later compares with
 * the character's correct index.
 */
#include "cards/ShadowMatching/ShadowMatchingItemList.h"

#include "cards/ShadowMatching/ShadowMatchingItem.h"
#include "core/base/ListExtension.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Log.h"

#include <string>

ENGINE_DEFINE_TYPE(ShadowMatchingItemList)

void ShadowMatchingItemList::Describe(engine::TypeBuilder<ShadowMatchingItemList>& type)
{
    type.Field("type", &ShadowMatchingItemList::type)
        .Field("items", &ShadowMatchingItemList::items)
        .Operation("Deal", &ShadowMatchingItemList::Deal)
        .Operation("ApplyOffsets", &ShadowMatchingItemList::ApplyOffsets);
}

void ShadowMatchingItemList::OnEnable()
{
    Deal();
}

void ShadowMatchingItemList::Start()
{
    if (ShadowMatchingMain* main = ShadowMatchingMain::Instance())
    {
        main->onUpdateConfig.AddListener(*this, &ShadowMatchingItemList::ApplyOffsets);
        // OnDestroy unsubscribes from the controller remembered here instead of looking one up
        // again; if Start found none, there is nothing to undo.
        _subscribed = main;
    }
}

void ShadowMatchingItemList::OnDestroy()
{
    if (ShadowMatchingMain* main = _subscribed.Get())
        main->onUpdateConfig.RemoveListener(*this, &ShadowMatchingItemList::ApplyOffsets);
}

const ShadowMatchingMain::ShadowConfig* ShadowMatchingItemList::UsableConfig()
{
    const ShadowMatchingMain* main = ShadowMatchingMain::Instance();
    if (!main)
        return nullptr;
    const ShadowMatchingMain::ShadowConfig* config = main->GetConfig(type);
    // Stays empty when the config can be used. For 3 items, 3 sprites with 2 offsets are refused,
    // while 4 of each pass and the fourth is not dealt.
    std::string problem;
    if (!config)
        problem = "no silhouette config for type " + std::to_string(static_cast<int>(type));
    else if (config->shadowSprits.size() < items.size() || config->shadowOffset.size() < items.size())
        problem = "the config of type " + std::to_string(static_cast<int>(type)) +
                  " has fewer sprites or offsets than " + std::to_string(items.size()) + " silhouettes";
    if (problem.empty())
        return config;
    // One flag covers every kind of problem, so only the first is logged; the check itself still
    // runs on each call, and a config that has become complete is used.
    if (!_reported)
        engine::Log::Error(GetGameObject().Path() + ": " + problem);
    _reported = true;
    return nullptr;
}

void ShadowMatchingItemList::Deal()
{
    const ShadowMatchingMain::ShadowConfig* config = UsableConfig();
    if (!config)
        return;
    // The references themselves are reordered, so the list order is the deal, and ApplyOffsets
    // relies on it later. If x, y, z become z, x, y, then z gets index 0 and sprite 0, and with a
    // correct index of 1 the right item is x.
    ListExtension::Shuffle(items, 0);
    for (std::size_t i = 0; i < items.size(); ++i)
    {
        ShadowMatchingItem* item = items[i].Get();
        // An empty slot still uses up its index, so the items after it keep matching their own
        // config entries.
        if (!item)
            continue;
        item->shadowIndex = static_cast<int>(i);
        // Only stored here; the picture is moved when Attach applies it.
        item->shadowPosOffset = config->shadowOffset[i];
        const engine::Transform* picture = item->Picture();
        if (auto* renderer = picture ? picture->GetGameObject().GetComponent<engine::SpriteRenderer>() : nullptr)
            renderer->sprite = config->shadowSprits[i];
    }
}

void ShadowMatchingItemList::ApplyOffsets()
{
    const ShadowMatchingMain::ShadowConfig* config = UsableConfig();
    if (!config)
        return;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (ShadowMatchingItem* item = items[i].Get())
        {
            item->shadowPosOffset = config->shadowOffset[i];
            // The picture moves at once, attached or not, so an edited offset can be seen
            // immediately; a later Detach centres it again.
            if (engine::Transform* picture = item->Picture())
                picture->SetLocalPosition(glm::vec3(item->shadowPosOffset, 0.0f));
        }
}
