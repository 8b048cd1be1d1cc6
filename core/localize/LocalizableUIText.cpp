/*
 * Picks the text for the new language from the component's own fields, without the text table, and
 * writes it to the object's text component.
 */
#include "core/localize/LocalizableUIText.h"

#include "engine/object/GameObject.h"
#include "engine/object/TypeBuilder.h"
#include "engine/ui/Text.h"

ENGINE_DEFINE_TYPE(LocalizableUIText)

void LocalizableUIText::Describe(engine::TypeBuilder<LocalizableUIText>& type)
{
    type.Field("textJP", &LocalizableUIText::textJP)
        .Field("textEN", &LocalizableUIText::textEN)
        .Field("textCN", &LocalizableUIText::textCN)
        .Field("androidTextJP", &LocalizableUIText::androidTextJP)
        .Field("androidTextEN", &LocalizableUIText::androidTextEN)
        .Field("androidTextCN", &LocalizableUIText::androidTextCN);
}

void LocalizableUIText::OnLanguageChanged(LocalizeSystem::Language language)
{
    const std::string* plain = nullptr;
    const std::string* variant = nullptr;
    switch (language)
    {
    case LocalizeSystem::Language::Japanese:
        plain = &textJP, variant = &androidTextJP;
        break;
    case LocalizeSystem::Language::English:
        plain = &textEN, variant = &androidTextEN;
        break;
    case LocalizeSystem::Language::Chinese:
        plain = &textCN, variant = &androidTextCN;
        break;
    // Leaving here keeps both pointers below non-null, and happens before baseText is touched.
    default:
        return;
    }
    baseText.Reset(GetGameObject().GetComponent<engine::Text>());
    useAndroid = true;
    // For English with textEN "Buy" and an empty androidTextEN, "Buy" is shown; with "Get" in
    // androidTextEN, "Get" is shown. If both are empty the text is cleared.
    if (engine::Text* text = baseText.Get())
        text->text = variant->empty() ? *plain : *variant;
}
