/*
 * Writes the key's text for the new language to a text mesh that is looked up once, a missing mesh
 * being remembered as well.
 */
#include "core/LocalizableText.h"

#include "engine/object/GameObject.h"
#include "engine/render/TextMesh.h"

ENGINE_DEFINE_TYPE(LocalizableText)

void LocalizableText::Describe(engine::TypeBuilder<LocalizableText>& type)
{
    type.Field("key", &LocalizableText::key);
}

void LocalizableText::OnLanguageChanged(LocalizeSystem::Language language)
{
    if (!_lookedUp)
    {
        _text = GetGameObject().GetComponent<engine::TextMesh>();
        _lookedUp = true;
    }
    if (_text)
        _text->text = LocalizeSystem::GetLocalizeText(key, language).value_or("");
}
