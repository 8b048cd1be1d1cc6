/*
 * Runs the current event system, if there is one, at each input step, and adds itself to the
 * running application on request.
 */
#include "engine/input/PointerDispatch.h"

#include "engine/input/EventSystem.h"
#include "engine/runtime/Application.h"

#include <memory>

namespace engine
{

void PointerDispatch::Input()
{
    if (EventSystem* system = EventSystem::Current())
        system->Process();
}

void PointerDispatch::EnsureInstalled()
{
    if (Application* app = Application::CurrentOrNull())
        app->SystemOf<PointerDispatch>();
}

} // namespace engine
