/*
 * Turns a key press into a request to the lifecycle manager, but only in the two resting states: a
 * press during In or Out is ignored, so a flight is not reversed midway.
 */
#include "touch/demo/TouchDemoKeys.h"

#include "engine/input/Input.h"
#include "engine/object/TypeBuilder.h"
#include "touch/content/ContentManager.h"

ENGINE_DEFINE_TYPE(TouchDemoKeys)

void TouchDemoKeys::Describe(engine::TypeBuilder<TouchDemoKeys>& type)
{
    type.Field("key", &TouchDemoKeys::key);
}

void TouchDemoKeys::Update()
{
    if (!engine::Input::GetKeyDown(key))
        return;
    ContentManager* manager = ContentManager::Instance();
    if (!manager)
        return;
    if (manager->CurrentState() == ContentEntireState::Play)
        manager->PlayOut();
    else if (manager->CurrentState() == ContentEntireState::None)
        manager->PlayIn();
}
