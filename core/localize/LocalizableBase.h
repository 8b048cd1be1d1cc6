#pragma once

#include "core/localize/LocalizeSystem.h"
#include "engine/object/Behaviour.h"

// A component that shows one thing in the current language: refreshed when created, when enabled and whenever
// the language is set.
class LocalizableBase : public engine::Behaviour
{
    ENGINE_TYPE(LocalizableBase, engine::Behaviour)
public:
    virtual void OnLanguageChanged(LocalizeSystem::Language language) = 0;

protected:
    void Awake() override;
    void OnEnable() override;
};
