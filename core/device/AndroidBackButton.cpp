/*
 * Runs the bound handlers on a back-key press, but only on the component that Instance() currently
 * names, so handlers lower in the stack stay quiet.
 */
#include "core/device/AndroidBackButton.h"

#include "engine/input/Input.h"
#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(AndroidBackButton)

void AndroidBackButton::Describe(engine::TypeBuilder<AndroidBackButton>& type)
{
    type.Field("backButtonEvent", &AndroidBackButton::backButtonEvent);
}

void AndroidBackButton::AddListner(std::function<void()> action)
{
    backButtonEvent.listeners.AddListener(std::move(action));
}

void AndroidBackButton::Update()
{
    if (engine::Input::BackKeyDown() && Instance() == this)
        backButtonEvent.Invoke();
}
