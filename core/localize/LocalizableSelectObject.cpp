/*
 * Switches each of three objects on or off by comparing its language with the new one.
 */
#include "core/localize/LocalizableSelectObject.h"

#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(LocalizableSelectObject)

void LocalizableSelectObject::Describe(engine::TypeBuilder<LocalizableSelectObject>& type)
{
    type.Field("objJP", &LocalizableSelectObject::objJP)
        .Field("objEN", &LocalizableSelectObject::objEN)
        .Field("objCN", &LocalizableSelectObject::objCN);
}

void LocalizableSelectObject::OnLanguageChanged(LocalizeSystem::Language language)
{
    // Every set reference is written on each change, so the object of the previous language is
    // switched off too; unset references are skipped.
    if (engine::GameObject* jp = objJP.Get())
        jp->SetActive(language == LocalizeSystem::Language::Japanese);
    if (engine::GameObject* en = objEN.Get())
        en->SetActive(language == LocalizeSystem::Language::English);
    if (engine::GameObject* cn = objCN.Get())
        cn->SetActive(language == LocalizeSystem::Language::Chinese);
}
