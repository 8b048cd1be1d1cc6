/*
 * Writes the table's text for a key into the object's text component, which is looked up on the
 * first change only.
 */
#include "core/localize/LocalizableText.h"

#include "engine/object/GameObject.h"
#include "engine/object/TypeBuilder.h"
#include "engine/ui/Text.h"

ENGINE_DEFINE_TYPE(LocalizableText)

void LocalizableText::Describe(engine::TypeBuilder<LocalizableText>& type)
{
    type.Field("key", &LocalizableText::key);
}

void LocalizableText::OnLanguageChanged(LocalizeSystem::Language language)
{
    if (!_lookedUp)
    {
        _text = GetGameObject().GetComponent<engine::Text>();
        _lookedUp = true;
    }
    // A missing entry gives an empty string, so no text of the previous language remains.
    if (engine::Text* text = _text.Get())
        text->text = LocalizeSystem::GetLocalizeText(key, language).value_or("");
}
