/*
 * Opens an info panel through a separate Instantiater. Start makes sure the button itself is
 * visible, and each press hands over the panel template and asks for a copy.
 */
#include "core/dialogs/InfoPanelButton.h"

#include "core/objects/Instantiater.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"

ENGINE_DEFINE_TYPE(InfoPanelButton)

void InfoPanelButton::Describe(engine::TypeBuilder<InfoPanelButton>& type)
{
    type.Field("defaultButton", &InfoPanelButton::defaultButton)
        .Field("defaultInfoPanel", &InfoPanelButton::defaultInfoPanel)
        .Field("instantiater", &InfoPanelButton::instantiater)
        .Operation("OnClicked", &InfoPanelButton::OnClicked);
}

void InfoPanelButton::Start()
{
    if (engine::GameObject* button = defaultButton.Get())
        button->SetActive(true);
}

void InfoPanelButton::OnClicked()
{
    Instantiater* maker = instantiater.Get();
    if (!maker)
    {
        engine::Log::RuntimeWarning(GetGameObject().Path() + ": InfoPanelButton has no instantiater to open its panel");
        return;
    }
    // Set on each press, before Instantiate, so an instantiater last pointed at something else
    // still makes this panel.
    maker->SetSrcObject(defaultInfoPanel);
    maker->Instantiate();
}
