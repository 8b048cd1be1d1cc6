/*
 * Decides whether awaiting a started routine must suspend; without an application it continues at
 * once.
 */
#include "engine/runtime/Routine.h"

#include "engine/runtime/Application.h"

namespace engine
{

bool RoutineHandle::await_ready() const noexcept
{
    const Application* app = Application::CurrentOrNull();
    return !app || !const_cast<Application*>(app)->Routines().IsRunning(*this);
}

} // namespace engine
