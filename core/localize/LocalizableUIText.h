#pragma once

#include "core/localize/LocalizableBase.h"
#include "engine/object/Ref.h"

#include <string>

namespace engine
{
class Text;
}

// Authored texts per language with a per-platform variant; the variant wins when it is not empty. Any language
// but the three leaves the text as it is.
class LocalizableUIText : public LocalizableBase
{
    ENGINE_TYPE(LocalizableUIText, LocalizableBase)
public:
    engine::Ref<engine::Text> baseText; // the text of this object, taken at each change
    std::string textJP;
    std::string textEN;
    std::string textCN;
    bool useAndroid = true;
    std::string androidTextJP;
    std::string androidTextEN;
    std::string androidTextCN;

    void OnLanguageChanged(LocalizeSystem::Language language) override;
};
