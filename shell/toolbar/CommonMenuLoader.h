#pragma once

#include "engine/object/Behaviour.h"

// Puts the tool bar into its scene: a copy of the tool bar's template becomes a child of this object as soon as
// the object is created, so that the cards find the tool bar when they start.
class CommonMenuLoader : public engine::Behaviour
{
    ENGINE_TYPE(CommonMenuLoader, engine::Behaviour)
public:
    static constexpr const char* TEMPLATE_PATH = "Menu/CommonMenu";
    static constexpr const char* BUTTON_ONLY_TEMPLATE_PATH = "Menu/CommonMenu_buttonOnly";

    bool buttonOnly = false;

protected:
    void Awake() override;
};
