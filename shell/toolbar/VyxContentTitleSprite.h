#pragma once

#include "core/audio/AudioHandle.h"
#include "engine/assets/Asset.h"
#include "engine/object/Ref.h"
#include "engine/object/TypeFwd.h"
#include "touch/vyx/VyxBehaviour.h"

#include <memory>
#include <optional>
#include <string>

class ToolMenu;

namespace engine
{
class BoxCollider2D;
}

// A card's title: a press switches it between the player's language and one other and speaks it; it hides while
// the tool bar's Name button hides titles.
class VyxContentTitleSprite : public VyxBehaviour
{
    ENGINE_TYPE(VyxContentTitleSprite, VyxBehaviour)
public:
    enum class Lang
    {
        JP = 1,
        EN = 2,
        CN = 3,
    };

    Lang baseLang = Lang::JP; // the player's language at creation
    Lang curLang = Lang::JP;  // the language shown
    engine::Ref<engine::BoxCollider2D> col;
    std::string cardTitle; // the card's voice name; empty speaks nothing
    std::shared_ptr<engine::Sprite> spriteJP;
    std::shared_ptr<engine::Sprite> spriteEN;
    std::shared_ptr<engine::Sprite> spriteCN;
    std::optional<AudioHandle> handle; // the title voice playing, replaced by the next
    engine::Ref<ToolMenu> toolMenu;

    // Shows the base language.
    void Init();
    // Base and one other language in turn, speaking the new one.
    void ChangeSprite();
    // Sprite, touch and collider are off while titles are hidden.
    void UpdateVisiblity();
    // The Name button's follower.
    void OnNameButtonClick();

    void OnTouchBegan(engine::PointerEventData& eventData) override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    const std::shared_ptr<engine::Sprite>& SpriteOf(Lang lang) const;
    void Show(Lang lang);
};

ENGINE_ENUM_NAMES(VyxContentTitleSprite::Lang, {VyxContentTitleSprite::Lang::JP, "JP"},
                  {VyxContentTitleSprite::Lang::EN, "EN"}, {VyxContentTitleSprite::Lang::CN, "CN"})
