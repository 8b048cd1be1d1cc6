#pragma once

#include "core/localize/LocalizableBase.h"

#include <memory>
#include <string>

namespace engine
{
class Image;
class SpriteRenderer;
struct Sprite;
} // namespace engine

// Shows, on the sprite renderer of its object (else on its UI image), the sprite of the same name from the current
// language's sheet ("Images/<Language>/<texture name>" under the folder).
class LocalizableImage : public LocalizableBase
{
    ENGINE_TYPE(LocalizableImage, LocalizableBase)
public:
    std::string customDirPath;

    void OnLanguageChanged(LocalizeSystem::Language language) override;

private:
    void LookUp();

    bool _lookedUp = false;
    engine::SpriteRenderer* _renderer = nullptr;
    engine::Image* _image = nullptr;
    // Kept across a language whose sprite is missing, so a later switch still finds the right one.
    std::string _spriteName;
    std::string _textureName;
};
