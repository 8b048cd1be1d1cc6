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
    Application* app = Application::CurrentOrNull();
    if (app && !app->FindSystem<PointerDispatch>())
        app->AdoptSystem(std::make_unique<PointerDispatch>());
}

} // namespace engine
