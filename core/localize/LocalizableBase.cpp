/*
 * Runs the derived class's refresh with the current language at creation and at each enabling,
 * which catches up on switches missed meanwhile.
 */
#include "core/localize/LocalizableBase.h"

#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(LocalizableBase)

void LocalizableBase::Describe(engine::TypeBuilder<LocalizableBase>&) {}

void LocalizableBase::Awake()
{
    OnLanguageChanged(LocalizeSystem::CurrentLanguage());
}

void LocalizableBase::OnEnable()
{
    OnLanguageChanged(LocalizeSystem::CurrentLanguage());
}
