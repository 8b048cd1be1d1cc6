/*
 * Replaces the sprite on the object's renderer when the language changes, using the names of the
 * sprite on show to find its counterpart. Sprite and texture names therefore have to match across
 * languages.
 */
#include "core/LocalizableImage.h"

#include "engine/assets/Sprite.h"
#include "engine/assets/Texture.h"
#include "engine/object/GameObject.h"
#include "engine/render/SpriteRenderer.h"

ENGINE_DEFINE_TYPE(LocalizableImage)

void LocalizableImage::Describe(engine::TypeBuilder<LocalizableImage>& type)
{
    type.Field("customDirPath", &LocalizableImage::customDirPath);
}

engine::SpriteRenderer* LocalizableImage::Renderer()
{
    // The flag rather than the pointer marks the lookup as done, so an object without a renderer
    // is not searched again.
    if (!_lookedUp)
    {
        _renderer = GetGameObject().GetComponent<engine::SpriteRenderer>();
        _lookedUp = true;
    }
    return _renderer;
}

void LocalizableImage::OnLanguageChanged(LocalizeSystem::Language language)
{
    engine::SpriteRenderer* renderer = Renderer();
    if (!renderer)
        return;
    if (renderer->sprite)
    {
        _spriteName = renderer->sprite->name;
        // A sprite without a texture empties the name, and the test below then leaves the picture
        // as it is.
        _textureName = renderer->sprite->texture ? renderer->sprite->texture->Name() : std::string();
    }
    if (_spriteName.empty() || _textureName.empty())
        return;
    std::string fileName = "Images/" + LocalizeSystem::LanguageName(language) + "/" + _textureName;
    std::string spriteName = _spriteName;
    LocalizeSystem::LoadResource<engine::Sprite>(
        LocalizeSystem::BuildResourcePath(fileName, customDirPath),
        [renderer](std::shared_ptr<engine::Sprite> loaded) { renderer->sprite = std::move(loaded); },
        [&spriteName](const engine::Sprite& sprite) { return sprite.name == spriteName; });
}
