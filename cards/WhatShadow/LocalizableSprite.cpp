/*
 * Shows one of three sprites on the object's SpriteRenderer according to the player's language.
 * Awake fixes the base language and finds the renderer, Start puts up the first picture, and
 * ChangeSprite flips between the base language and one other. The language shown lives in curLang,
 * apart from the renderer, so a toggle made before Start is kept and drawn by it.
 */
#include "cards/WhatShadow/LocalizableSprite.h"

#include "core/localize/LocalizeSystem.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeBuilder.h"
#include "engine/render/SpriteRenderer.h"

#include <utility>

ENGINE_DEFINE_TYPE(LocalizableSprite)

void LocalizableSprite::Describe(engine::TypeBuilder<LocalizableSprite>& type)
{
    type.Field("spriteJP", &LocalizableSprite::spriteJP)
        .Field("spriteEN", &LocalizableSprite::spriteEN)
        .Field("spriteCN", &LocalizableSprite::spriteCN)
        .Operation("ChangeSprite", &LocalizableSprite::ChangeSprite);
}

void LocalizableSprite::Awake()
{
    switch (LocalizeSystem::CurrentLanguage())
    {
    case LocalizeSystem::Language::English:
        baseLang = Lang::EN;
        break;
    case LocalizeSystem::Language::Chinese:
        baseLang = Lang::CN;
        break;
    // Japanese, and a language with no case above, takes the JP picture.
    default:
        baseLang = Lang::JP;
        break;
    }
    curLang = baseLang;
    spriteRenderer = GetComponent<engine::SpriteRenderer>();
}

// The language shown, which is the base one unless a toggle reached this title before its first frame (a title
// hidden from the start gets that frame only when it is first shown).
void LocalizableSprite::Start()
{
    SetSprite(SpriteOf(curLang));
}

std::shared_ptr<engine::Sprite> LocalizableSprite::sprite() const
{
    const engine::SpriteRenderer* renderer = spriteRenderer.Get();
    return renderer ? renderer->sprite : nullptr;
}

void LocalizableSprite::SetSprite(std::shared_ptr<engine::Sprite> value)
{
    if (engine::SpriteRenderer* renderer = spriteRenderer.Get())
        renderer->sprite = std::move(value);
}

void LocalizableSprite::ChangeSprite()
{
    // The partner depends on the base alone: CN pairs with EN, EN with JP, JP with EN. A Chinese
    // player therefore goes CN, EN, CN and never meets the JP picture.
    const Lang other = baseLang == Lang::CN ? Lang::EN : baseLang == Lang::EN ? Lang::JP : Lang::EN;
    curLang = curLang == baseLang ? other : baseLang;
    SetSprite(SpriteOf(curLang));
}

const std::shared_ptr<engine::Sprite>& LocalizableSprite::SpriteOf(Lang lang) const
{
    switch (lang)
    {
    case Lang::CN:
        return spriteCN;
    case Lang::EN:
        return spriteEN;
    case Lang::JP:
        // JP leaves the switch for the final return, which also gives a value outside the enum a
        // sprite.
        break;
    }
    return spriteJP;
}
