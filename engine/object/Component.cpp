/*
 * Forwards a component's calls to the two things it depends on: name, tag and transform come from
 * the GameObject that owns it, while routines and delayed calls go to the current Application with
 * this component as their target. Operations named by text are looked up in the class's type
 * table. The destructor takes the component out of the application's live list.
 */
#include "engine/object/Component.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"

namespace engine
{

const TypeInfo& Component::StaticType()
{
    // A local static, so the type record is made on the first call and shared by later ones.
    static const TypeInfo& info = MakeTypeInfo<Component>("Component");
    return info;
}

void Component::Describe(TypeBuilder<Component>&) {}

// Dereferences the owner, which is null until a GameObject attaches the component; a component's
// constructor therefore cannot call this or the name and tag methods.
Transform& Component::GetTransform() const
{
    return _gameObject->GetTransform();
}
const std::string& Component::Name() const
{
    return _gameObject->Name();
}
void Component::SetName(std::string_view name)
{
    _gameObject->SetName(name);
}
const std::string& Component::Tag() const
{
    return _gameObject->Tag();
}
bool Component::CompareTag(std::string_view tag) const
{
    return _gameObject->CompareTag(tag);
}

RoutineHandle Component::StartRoutine(Routine routine)
{
    return StartRoutine("", std::move(routine));
}

RoutineHandle Component::StartRoutine(std::string_view name, Routine routine)
{
    return Application::Current().Routines().Start(*this, name, std::move(routine));
}

RoutineHandle Component::StartRoutine(std::string_view name)
{
    const TypeInfo* owner = nullptr;
    const OperationInfo* op = Type().FindOperation(name, &owner);
    // The operation is called with an empty argument list, so one that takes parameters is
    // refused, as are unknown names and operations that return no routine. The caller then gets a
    // default handle.
    if (!op || !op->returnsRoutine || !op->params.empty())
    {
        Log::RuntimeError(Type().name + " has no routine " + std::string(name));
        return {};
    }
    return StartRoutine(name, op->callRoutine(owner->self(*this), {}));
}

void Component::StopRoutine(std::string_view name)
{
    Application::Current().Routines().Stop(*this, name);
}
void Component::StopRoutine(RoutineHandle routine)
{
    Application::Current().Routines().Stop(routine);
}
void Component::StopAllRoutines()
{
    Application::Current().Routines().StopAll(*this);
}
bool Component::IsRunning(RoutineHandle routine) const
{
    return Application::Current().Routines().IsRunning(routine);
}

void Component::Invoke(std::string_view operation, float seconds)
{
    Application::Current().Invoke(*this, operation, seconds, 0.0f);
}

void Component::InvokeRepeating(std::string_view operation, float seconds, float repeatSeconds)
{
    Application::Current().Invoke(*this, operation, seconds, repeatSeconds);
}

void Component::CancelInvoke(std::string_view operation)
{
    // An empty name is ignored here; cancelling without a name goes through the overload below.
    if (!operation.empty())
        Application::Current().CancelInvoke(*this, operation);
}

void Component::CancelInvoke()
{
    Application::Current().CancelInvoke(*this, "");
}

bool Component::IsInvoking(std::string_view operation) const
{
    return Application::Current().IsInvoking(*this, operation);
}

Component::~Component()
{
    // A slot of 0 or more means the component is in the live list. The application may already be
    // gone at shutdown, hence CurrentOrNull.
    if (_slot >= 0)
        if (Application* app = Application::CurrentOrNull())
            app->UnregisterLive(*this);
}

} // namespace engine
