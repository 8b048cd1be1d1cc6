/*
 * Shows one variant of a stamp at a time and tints the whole set by whether the icon is picked. A
 * tap goes on to StampMain, which calls Activate or Deactivate on its icons; the isActive flag
 * they set decides what the next tap does. StampMain copies the variant that GetCurStamp returns.
 */
#include "cards/Stamp/StampIcon.h"

#include "cards/Stamp/StampMain.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeBuilder.h"
#include "engine/render/SpriteRenderer.h"

ENGINE_DEFINE_TYPE(StampIcon)

void StampIcon::Describe(engine::TypeBuilder<StampIcon>& type)
{
    type.Field("stamps", &StampIcon::stamps)
        .Field("curStampIndex", &StampIcon::curStampIndex)
        .Field("isActive", &StampIcon::isActive)
        .Field("activeColor", &StampIcon::activeColor)
        .Field("deactiveColor", &StampIcon::deactiveColor)
        .Operation("OnTouchEnd", &StampIcon::OnTouchEnd)
        .Operation("ChangeStamp", &StampIcon::ChangeStamp)
        .Operation("ChangeNextStamp", &StampIcon::ChangeNextStamp)
        .Operation("Activate", &StampIcon::Activate)
        .Operation("Deactivate", &StampIcon::Deactivate)
        .Operation("ChangeStampColor", &StampIcon::ChangeStampColor);
}

void StampIcon::Awake()
{
    ChangeStamp(0);
}

void StampIcon::OnTouchEnd()
{
    // The flag is read before ActivateStampIcon sets it. In the other order the first tap would
    // both pick the icon and skip its current variant.
    if (isActive)
        ChangeNextStamp();
    if (StampMain* main = StampMain::Instance())
        main->ActivateStampIcon(this);
}

void StampIcon::ChangeStamp(int index)
{
    if (index < 0 || index >= static_cast<int>(stamps.size()))
        return;
    curStampIndex = index;
    // Everything is hidden before one is shown, so the previous variant needs no tracking. If the
    // chosen entry is empty, the index still moves and nothing is visible.
    for (const auto& stamp : stamps)
        if (stamp)
            stamp->GetGameObject().SetActive(false);
    if (engine::SpriteRenderer* shown = stamps[static_cast<std::size_t>(index)].Get())
        shown->GetGameObject().SetActive(true);
}

void StampIcon::ChangeNextStamp()
{
    if (stamps.empty())
        return;
    // Wraps round at the end: with three variants, index 2 gives (2 + 1) % 3 = 0.
    ChangeStamp((curStampIndex + 1) % static_cast<int>(stamps.size()));
}

engine::SpriteRenderer* StampIcon::GetCurStamp() const
{
    // The index is a public field that can be set without ChangeStamp's range check, so it is
    // checked again here.
    if (curStampIndex < 0 || curStampIndex >= static_cast<int>(stamps.size()))
        return nullptr;
    return stamps[static_cast<std::size_t>(curStampIndex)].Get();
}

void StampIcon::Activate()
{
    isActive = true;
    ChangeStampColor(activeColor);
}

void StampIcon::Deactivate()
{
    isActive = false;
    ChangeStampColor(deactiveColor);
}

void StampIcon::ChangeStampColor(engine::Color color)
{
    // Hidden variants are tinted too, so whichever is shown next already has the right colour.
    for (const auto& stamp : stamps)
        if (stamp)
            stamp->color = color;
}
