#pragma once

#include "core/LocalizableBase.h"

#include <string>

namespace engine
{
class TextMesh;
}

// Shows the text table's entry for its key in the current language on the text mesh of its object; empty when
// the table has none.
class LocalizableText : public LocalizableBase
{
    ENGINE_TYPE(LocalizableText, LocalizableBase)
public:
    std::string key;

    void OnLanguageChanged(LocalizeSystem::Language language) override;

private:
    bool _lookedUp = false;
    engine::TextMesh* _text = nullptr;
};
