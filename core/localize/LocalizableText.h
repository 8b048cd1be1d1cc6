#pragma once

#include "core/localize/LocalizableBase.h"
#include "engine/object/Ref.h"

#include <string>

namespace engine
{
class Text;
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
    engine::Ref<engine::Text> _text;
};
