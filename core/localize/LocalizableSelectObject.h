#pragma once

#include "core/localize/LocalizableBase.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

// Shows the one of three child objects that belongs to the current language (none for Unknown).
class LocalizableSelectObject : public LocalizableBase
{
    ENGINE_TYPE(LocalizableSelectObject, LocalizableBase)
public:
    engine::Ref<engine::GameObject> objJP;
    engine::Ref<engine::GameObject> objEN;
    engine::Ref<engine::GameObject> objCN;

    void OnLanguageChanged(LocalizeSystem::Language language) override;
};
