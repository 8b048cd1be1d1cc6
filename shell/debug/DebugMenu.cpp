/*
 * Hides the panel at start and flips the panel's own active flag on each click of the button; with
 * no panel assigned, both steps do nothing.
 */
#include "shell/debug/DebugMenu.h"

#include "engine/object/GameObject.h"
#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(DebugMenu)

void DebugMenu::Describe(engine::TypeBuilder<DebugMenu>& type)
{
    type.Field("debugMenuPanel", &DebugMenu::debugMenuPanel)
        .Operation("OnDebugButtonClick", &DebugMenu::OnDebugButtonClick);
}

void DebugMenu::Start()
{
    if (engine::GameObject* panel = debugMenuPanel.Get())
        panel->SetActive(false);
}

void DebugMenu::OnDebugButtonClick()
{
    if (engine::GameObject* panel = debugMenuPanel.Get())
        panel->SetActive(!panel->ActiveSelf());
}
