/*
 * Shows an object for a limited time: Show activates it and sets the countdown, Update runs that
 * down while the object is active in the hierarchy, and Hide deactivates it once the time falls
 * below zero.
 */
#include "shell/gate/ParentalGatePanel.h"

#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Time.h"

ENGINE_DEFINE_TYPE(ParentalGatePanel)

void ParentalGatePanel::Describe(engine::TypeBuilder<ParentalGatePanel>& type)
{
    type.Field("rootObject", &ParentalGatePanel::rootObject)
        .Field("showTime", &ParentalGatePanel::showTime)
        .Operation("Show", &ParentalGatePanel::Show)
        .Operation("Hide", &ParentalGatePanel::Hide);
}

void ParentalGatePanel::Show()
{
    if (engine::GameObject* root = rootObject.Get())
        root->SetActive(true);
    // Calling Show on an open panel starts the full time over.
    showTime = SHOW_SECONDS;
}

void ParentalGatePanel::Hide()
{
    if (engine::GameObject* root = rootObject.Get())
        root->SetActive(false);
}

void ParentalGatePanel::Update()
{
    const engine::GameObject* root = rootObject.Get();
    if (!root || !root->ActiveInHierarchy())
        return;
    showTime -= engine::Time::deltaTime();
    if (showTime < 0.0f)
        Hide();
}
