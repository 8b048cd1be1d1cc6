#pragma once

#include "engine/assets/Asset.h"
#include "engine/assets/Sprite.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/object/TypeFwd.h"

#include <memory>

namespace engine
{
class SpriteRenderer;
}

// A picture of words in the player's language that a toggle switches to one other language and back.
class LocalizableSprite : public engine::Behaviour
{
    ENGINE_TYPE(LocalizableSprite, engine::Behaviour)
public:
    enum class Lang
    {
        JP = 1,
        EN = 2,
        CN = 3,
    };

    std::shared_ptr<engine::Sprite> spriteJP;
    std::shared_ptr<engine::Sprite> spriteEN;
    std::shared_ptr<engine::Sprite> spriteCN;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    Lang baseLang = Lang::JP; // the player's language when created: Japanese, English or Chinese, else JP
    Lang curLang = Lang::JP;  // the language shown

    // The renderer's sprite; none without a renderer.
    std::shared_ptr<engine::Sprite> sprite() const;
    void SetSprite(std::shared_ptr<engine::Sprite> value);

    // Chinese and English, English and Japanese, or Japanese and English, by the base language.
    void ChangeSprite();

protected:
    void Awake() override;
    void Start() override;

private:
    const std::shared_ptr<engine::Sprite>& SpriteOf(Lang lang) const;
};

ENGINE_ENUM_NAMES(LocalizableSprite::Lang, {LocalizableSprite::Lang::JP, "JP"}, {LocalizableSprite::Lang::EN, "EN"},
                  {LocalizableSprite::Lang::CN, "CN"})
