/*
 * Keeps one title picture active at a time and lets a tap switch the language of them all. Start
 * hides the whole list and shows entry 0, and from then on ChangeTitle swaps the active object,
 * with _curTitle remembering which one to hide.
 */
#include "cards/WhatShadow/WhatShadowTitleText.h"

#include "cards/WhatShadow/LocalizableSprite.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"

#include <string>

ENGINE_DEFINE_TYPE(WhatShadowTitleText)

void WhatShadowTitleText::Describe(engine::TypeBuilder<WhatShadowTitleText>& type)
{
    type.Field("_titles", &WhatShadowTitleText::_titles).Operation("ChangeTitle", &WhatShadowTitleText::ChangeTitle);
}

void WhatShadowTitleText::Start()
{
    // ChangeTitle hides only _curTitle, so titles left active in the scene have to be hidden here.
    for (const engine::Ref<LocalizableSprite>& title : _titles)
        if (title)
            title->GetGameObject().SetActive(false);
    ChangeTitle(0);
}

void WhatShadowTitleText::ChangeTitle(int index)
{
    if (index < 0 || index >= static_cast<int>(_titles.size()))
    {
        engine::Log::Error(GetGameObject().Path() + ": no title " + std::to_string(index));
        index = 0;
    }
    // Hiding comes before showing, so asking for the title already shown still leaves it visible.
    if (LocalizableSprite* current = _curTitle.Get())
        current->GetGameObject().SetActive(false);
    // Index 0 may itself be missing when the list is empty; then no title is current.
    _curTitle = _titles.empty() ? nullptr : _titles[static_cast<std::size_t>(index)];
    if (LocalizableSprite* current = _curTitle.Get())
        current->GetGameObject().SetActive(true);
}

void WhatShadowTitleText::OnTouchBegan(engine::PointerEventData& eventData)
{
    VyxBehaviour::OnTouchBegan(eventData);
    // Hidden titles are switched too, so the chosen language carries over when the next one is
    // shown.
    for (const engine::Ref<LocalizableSprite>& title : _titles)
        if (LocalizableSprite* sprite = title.Get())
            sprite->ChangeSprite();
}
