#pragma once

#include "core/LocalizableBase.h"

#include <memory>
#include <string>

namespace engine
{
class SpriteRenderer;
struct Sprite;
} // namespace engine

// Shows, on the sprite renderer of its object, the sprite of the same name from the current language's sheet
// ("Images/<Language>/<texture name>" under the folder).
class LocalizableImage : public LocalizableBase
{
    ENGINE_TYPE(LocalizableImage, LocalizableBase)
public:
    std::string customDirPath;

    void OnLanguageChanged(LocalizeSystem::Language language) override;

private:
    engine::SpriteRenderer* Renderer();

    bool _lookedUp = false;
    engine::SpriteRenderer* _renderer = nullptr;
    // Kept across a language whose sprite is missing, so a later switch still finds the right one.
    std::string _spriteName;
    std::string _textureName;
};
