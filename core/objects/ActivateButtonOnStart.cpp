#include "core/objects/ActivateButtonOnStart.h"

#include "engine/object/GameObject.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Button.h"

ENGINE_DEFINE_TYPE(ActivateButtonOnStart)

void ActivateButtonOnStart::Describe(engine::TypeBuilder<ActivateButtonOnStart>& type)
{
    type.Field("elapsedTime", &ActivateButtonOnStart::elapsedTime)
        .Field("activeTime", &ActivateButtonOnStart::activeTime);
}

void ActivateButtonOnStart::Update()
{
    if (elapsedTime >= activeTime)
        return;
    elapsedTime += engine::Time::deltaTime();
    // Reaching the time counts: with frame times that sum exactly to it, waiting to pass it would stop the count
    // at the mark and leave the button off for good.
    if (elapsedTime < activeTime)
        return;
    if (engine::Button* button = GetComponent<engine::Button>())
        button->interactable = true;
    else
        engine::Log::RuntimeWarning("ActivateButtonOnStart on " + GetGameObject().Path() + " has no Button");
}
