/*
 * Swaps the caption's sprite to the one for the current language each time UpdateCaption is
 * called; a later language change shows only after another call.
 */
#include "shell/select/SelectCaption.h"

#include "core/localize/LocalizeSystem.h"
#include "engine/object/TypeBuilder.h"
#include "engine/render/SpriteRenderer.h"

ENGINE_DEFINE_TYPE(SelectCaption)

void SelectCaption::Describe(engine::TypeBuilder<SelectCaption>& type)
{
    type.Field("sr", &SelectCaption::sr)
        .Field("captionNomalJP", &SelectCaption::captionNomalJP)
        .Field("captionNomalEN", &SelectCaption::captionNomalEN)
        .Field("captionNomalCN", &SelectCaption::captionNomalCN)
        .Operation("UpdateCaption", &SelectCaption::UpdateCaption);
}

void SelectCaption::UpdateCaption()
{
    // Without a renderer there is nothing to show the picture on, so the call does nothing.
    if (!sr)
        return;
    switch (LocalizeSystem::CurrentLanguage())
    {
    case LocalizeSystem::Language::Japanese:
        sr->sprite = captionNomalJP;
        break;
    case LocalizeSystem::Language::Chinese:
        sr->sprite = captionNomalCN;
        break;
    // An unknown language shares the English picture, so the caption still gets a sprite for it.
    case LocalizeSystem::Language::English:
    case LocalizeSystem::Language::Unknown:
        sr->sprite = captionNomalEN;
        break;
    }
}
