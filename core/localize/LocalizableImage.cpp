/*
 * Swaps the sprite on an object for the one of the same name in another language's sheet. A
 * language change looks up the target component once, notes the names of the sprite and texture
 * now shown, and loads the match through LocalizeSystem.
 */
#include "core/localize/LocalizableImage.h"

#include "engine/assets/Sprite.h"
#include "engine/assets/Texture.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeBuilder.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"

ENGINE_DEFINE_TYPE(LocalizableImage)

void LocalizableImage::Describe(engine::TypeBuilder<LocalizableImage>& type)
{
    type.Field("customDirPath", &LocalizableImage::customDirPath);
}

void LocalizableImage::LookUp()
{
    // The flag is set even when neither component is found, so one added later is not noticed.
    if (_lookedUp)
        return;
    _renderer = GetGameObject().GetComponent<engine::SpriteRenderer>();
    _image = GetGameObject().GetComponent<engine::Image>();
    _lookedUp = true;
}

void LocalizableImage::OnLanguageChanged(LocalizeSystem::Language language)
{
    LookUp();
    if (!_renderer && !_image)
        return;
    std::shared_ptr<engine::Sprite> current;
    if (_renderer && _renderer->sprite)
        current = _renderer->sprite;
    else if (_image)
        current = _image->sprite;
    // With nothing shown, the names noted earlier stay in use.
    if (current)
    {
        _spriteName = current->name;
        _textureName = current->texture ? current->texture->Name() : std::string();
    }
    if (_spriteName.empty() || _textureName.empty())
        return;
    std::string fileName = "Images/" + LocalizeSystem::LanguageName(language) + "/" + _textureName;
    std::string spriteName = _spriteName;
    // The renderer takes the result whenever there is one, even if the name came from the image.
    std::shared_ptr<engine::Sprite>& target = _renderer ? _renderer->sprite : _image->sprite;
    // The lambdas may capture locals by reference because LoadResource calls them before it
    // returns. No match hands over null, which clears the target.
    LocalizeSystem::LoadResource<engine::Sprite>(
        LocalizeSystem::BuildResourcePath(fileName, customDirPath),
        [&target](std::shared_ptr<engine::Sprite> loaded) { target = std::move(loaded); },
        [&spriteName](const engine::Sprite& sprite) { return sprite.name == spriteName; });
}
