/*
 * Shows a card's title as a sprite in one of three languages and switches language and speaks on a
 * press. Awake picks the base language, Start hooks the title to the tool bar's Name button and
 * shows the first sprite, and each press goes through ChangeSprite. Visibility is separate from
 * language: it is read from the static ToolMenu::NameHidden, at creation and after each Name
 * click.
 */
#include "shell/toolbar/VyxContentTitleSprite.h"

#include "core/audio/AudioManager.h"
#include "core/audio/AudioPlayOption.h"
#include "core/localize/LocalizeSystem.h"
#include "engine/object/Objects.h"
#include "engine/object/TypeBuilder.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "shell/toolbar/ToolMenu.h"
#include "touch/vyx/VyxElement.h"

ENGINE_DEFINE_TYPE(VyxContentTitleSprite)

void VyxContentTitleSprite::Describe(engine::TypeBuilder<VyxContentTitleSprite>& type)
{
    type.Field("cardTitle", &VyxContentTitleSprite::cardTitle)
        .Field("spriteJP", &VyxContentTitleSprite::spriteJP)
        .Field("spriteEN", &VyxContentTitleSprite::spriteEN)
        .Field("spriteCN", &VyxContentTitleSprite::spriteCN)
        .Operation("Init", &VyxContentTitleSprite::Init)
        .Operation("ChangeSprite", &VyxContentTitleSprite::ChangeSprite)
        .Operation("UpdateVisiblity", &VyxContentTitleSprite::UpdateVisiblity)
        .Operation("OnNameButtonClick", &VyxContentTitleSprite::OnNameButtonClick);
}

void VyxContentTitleSprite::Awake()
{
    const auto language = static_cast<int>(LocalizeSystem::CurrentLanguage());
    // Values 1 to 3 match Lang directly, so 2 becomes EN; anything else, such as 0 or 4, falls
    // back to JP.
    baseLang = language >= 1 && language <= 3 ? static_cast<Lang>(language) : Lang::JP;
    curLang = baseLang;
    UpdateVisiblity();
}

void VyxContentTitleSprite::Start()
{
    toolMenu.Reset(engine::FindObjectOfType<ToolMenu>());
    if (ToolMenu* menu = toolMenu.Get())
        menu->RegisterPostMenuHandler(
            ToolMenu::ToolTypeFlag::Name,
            ToolMenu::ToolMenuButtonPostHandler(*this, &VyxContentTitleSprite::OnNameButtonClick));
    // Must precede Init, because Show resizes the collider through col.
    col.Reset(GetComponent<engine::BoxCollider2D>());
    Init();
}

void VyxContentTitleSprite::OnDestroy()
{
    if (ToolMenu* menu = toolMenu.Get())
        menu->UnregisterPostMenuHandler(
            ToolMenu::ToolTypeFlag::Name,
            ToolMenu::ToolMenuButtonPostHandler(*this, &VyxContentTitleSprite::OnNameButtonClick));
}

const std::shared_ptr<engine::Sprite>& VyxContentTitleSprite::SpriteOf(Lang lang) const
{
    switch (lang)
    {
    case Lang::EN:
        return spriteEN;
    case Lang::CN:
        return spriteCN;
    case Lang::JP:
        break;
    }
    return spriteJP;
}

// The collider follows the picture, so a title is touched where it is drawn.
void VyxContentTitleSprite::Show(Lang lang)
{
    const std::shared_ptr<engine::Sprite>& sprite = SpriteOf(lang);
    SetSprite(sprite);
    // Without a sprite there is no size to take, so the box keeps its previous one.
    if (engine::BoxCollider2D* box = col.Get(); box && sprite)
        box->SetSize(sprite->WorldSize());
}

void VyxContentTitleSprite::Init()
{
    Show(baseLang);
}

void VyxContentTitleSprite::ChangeSprite()
{
    // JP pairs with EN, EN with JP, and CN with EN. From base CN, presses therefore give EN, CN,
    // EN, and never JP.
    const Lang other = baseLang == Lang::JP ? Lang::EN : baseLang == Lang::EN ? Lang::JP : Lang::EN;
    curLang = curLang == baseLang ? other : baseLang;
    Show(curLang);
    AudioManager* audio = AudioManager::Instance();
    // Checked after Show, so the picture still switches when nothing can be spoken.
    if (!audio || cardTitle.empty())
        return;
    std::string clip;
    switch (curLang)
    {
    case Lang::JP:
        // A cardTitle of "Dog" gives "_Name/Dog" here, and "_Name_EN/Dog_EN" for English.
        clip = "_Name/" + cardTitle;
        break;
    case Lang::EN:
        clip = "_Name_EN/" + cardTitle + "_EN";
        break;
    case Lang::CN:
        clip = "_Name_CN/" + cardTitle + "_CN";
        break;
    }
    handle = audio->PlayManageSE(clip, handle, AudioPlayOption::Default(), false);
}

void VyxContentTitleSprite::UpdateVisiblity()
{
    const bool shown = !ToolMenu::NameHidden;
    if (engine::SpriteRenderer* renderer = GetSpriteRenderer())
        renderer->SetEnabled(shown);
    if (VyxElement* element = TouchElement())
        element->SetEnabled(shown);
    // Looked up afresh rather than through col, which is still unset when Awake calls this.
    if (auto* box = GetComponent<engine::BoxCollider2D>())
        box->SetEnabled(shown);
}

void VyxContentTitleSprite::OnNameButtonClick()
{
    // Registered as a post-handler, so NameHidden is read after the button's default action has
    // run.
    UpdateVisiblity();
}

void VyxContentTitleSprite::OnTouchBegan(engine::PointerEventData&)
{
    ChangeSprite();
}
