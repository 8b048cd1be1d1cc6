#include "engine/runtime/RoutineScheduler.h"

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Log.h"

#include <algorithm>

namespace engine
{

RoutineScheduler::~RoutineScheduler()
{
    StopEverything();
}

RoutineHandle RoutineScheduler::Start(Component& owner, std::string_view name, Routine routine)
{
    if (!routine.Valid())
        return {};
    if (!owner.GetGameObject().ActiveInHierarchy())
    {
        Log::RuntimeWarning("routine " + std::string(name) + " not started: " + owner.GetGameObject().Name() +
                            " is inactive");
        return {};
    }
    const std::uint64_t id = StartTask(owner, name, routine.Release(), 0);
    return RoutineHandle{IsRunning(RoutineHandle{id}) ? id : 0};
}

std::uint64_t RoutineScheduler::StartTask(const Component& owner, std::string_view name, Routine::Handle handle,
                                          std::uint64_t parent)
{
    auto task = std::make_unique<Task>();
    task->id = _nextId++;
    task->handle = handle;
    task->owner = &owner;
    task->ownerAlive = owner.Handle();
    task->name = name;
    task->parent = parent;
    Task& ref = *task;
    _byId[ref.id] = &ref;
    _tasks.push_back(std::move(task));
    ++_depth;
    Resume(ref);
    --_depth;
    const std::uint64_t id = ref.id;
    Compact();
    return id;
}

void RoutineScheduler::Resume(Task& task)
{
    auto& promise = task.handle.promise();
    promise.wait = RoutineWait::None;
    promise.condition = nullptr;
    promise.operation.reset();
    task.running = true;
    task.handle.resume();
    task.running = false;
    AfterStep(task);
}

void RoutineScheduler::AfterStep(Task& task)
{
    auto& promise = task.handle.promise();
    if (promise.error)
    {
        try
        {
            std::rethrow_exception(promise.error);
        }
        catch (const std::exception& e)
        {
            Log::RuntimeError("routine " + task.name + " ended by an exception: " + e.what());
        }
        catch (...)
        {
            Log::RuntimeError("routine " + task.name + " ended by an exception");
        }
        Finish(task);
        return;
    }
    if (task.stopRequested || task.handle.done())
    {
        Finish(task);
        return;
    }
    task.queuedFrame = Time::frameCount();
    task.queuedPass = _pass;
    if (promise.wait == RoutineWait::Routine && promise.child)
    {
        const auto child = Routine::Handle::from_address(std::exchange(promise.child, {}).address());
        promise.waitingFor = _nextId; // the id the child is about to get
        StartTask(*task.owner, task.name, child, task.id);
    }
    else if (promise.wait == RoutineWait::Routine && !IsRunning(RoutineHandle{promise.waitingFor}))
    {
        Resume(task); // waited-for routine already over
    }
}

void RoutineScheduler::Finish(Task& task)
{
    if (task.done)
        return;
    task.done = true;
    if (task.handle)
        task.handle.destroy();
    task.handle = {};
    _byId.erase(task.id);
    const bool stopped = task.stopRequested;
    ++_depth;
    // A part awaited by value ends with its parent; a routine that waited for this one goes on at once.
    for (std::size_t i = 0; i < _tasks.size(); ++i)
    {
        Task& other = *_tasks[i];
        if (other.done)
            continue;
        if (stopped && other.parent == task.id)
            StopTask(other);
        else if (!other.running && other.handle.promise().wait == RoutineWait::Routine &&
                 other.handle.promise().waitingFor == task.id)
            Resume(other);
    }
    --_depth;
}

void RoutineScheduler::StopTask(Task& task)
{
    if (task.done)
        return;
    task.stopRequested = true;
    if (task.running)
        return; // ends when its current step returns
    Finish(task);
}

void RoutineScheduler::Stop(RoutineHandle handle)
{
    const auto it = _byId.find(handle.id);
    if (it != _byId.end())
        StopTask(*it->second);
    Compact();
}

void RoutineScheduler::Stop(const Component& owner, std::string_view name)
{
    for (std::size_t i = 0; i < _tasks.size(); ++i)
        if (_tasks[i]->owner == &owner && _tasks[i]->name == name && _tasks[i]->parent == 0)
            StopTask(*_tasks[i]);
    Compact();
}

void RoutineScheduler::StopAll(const Component& owner)
{
    for (std::size_t i = 0; i < _tasks.size(); ++i)
        if (_tasks[i]->owner == &owner)
            StopTask(*_tasks[i]);
    Compact();
}

void RoutineScheduler::StopEverything()
{
    for (std::size_t i = 0; i < _tasks.size(); ++i)
        StopTask(*_tasks[i]);
    Compact();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const
{
    const auto it = _byId.find(handle.id);
    return it != _byId.end() && !it->second->done && !it->second->stopRequested;
}

int RoutineScheduler::Count() const
{
    return static_cast<int>(
        std::count_if(_tasks.begin(), _tasks.end(), [](const auto& t) { return !t->done && t->parent == 0; }));
}

int RoutineScheduler::Count(const Component& owner, std::string_view name) const
{
    return static_cast<int>(std::count_if(
        _tasks.begin(), _tasks.end(),
        [&](const auto& t) { return !t->done && t->parent == 0 && t->owner == &owner && t->name == name; }));
}

bool RoutineScheduler::OwnerCanRun(const Task& task) const
{
    if (!task.ownerAlive->object)
        return false;
    const Component& owner = *task.owner;
    return !owner.IsDestroying() && owner.GetGameObject().ActiveInHierarchy();
}

bool RoutineScheduler::Ready(const Task& task) const
{
    const auto& promise = task.handle.promise();
    switch (promise.wait)
    {
    case RoutineWait::NextFrame:
        return task.queuedFrame < Time::frameCount();
    case RoutineWait::Seconds:
        return task.queuedFrame < Time::frameCount() && Time::time() >= promise.until;
    case RoutineWait::Condition:
        return task.queuedFrame < Time::frameCount() && (!promise.condition || promise.condition());
    case RoutineWait::Async:
        return task.queuedFrame < Time::frameCount() && (!promise.operation || promise.operation->IsDone());
    case RoutineWait::EndOfFrame:
    case RoutineWait::PhysicsStep:
        return task.queuedPass < _pass;
    case RoutineWait::None:
    case RoutineWait::Routine:
        return false;
    }
    return false;
}

void RoutineScheduler::RunPass(bool (*wants)(RoutineWait))
{
    ++_pass;
    ++_depth;
    // Routines started during the pass join the list but wait for a later pass.
    const std::size_t count = _tasks.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        Task& task = *_tasks[i];
        if (task.done || task.running)
            continue;
        if (!OwnerCanRun(task))
        {
            StopTask(task);
            continue;
        }
        if (wants(task.handle.promise().wait) && Ready(task))
            Resume(task);
    }
    --_depth;
    Compact();
}

void RoutineScheduler::RunFramePhase()
{
    RunPass(
        [](RoutineWait w)
        {
            return w == RoutineWait::NextFrame || w == RoutineWait::Seconds || w == RoutineWait::Condition ||
                   w == RoutineWait::Async;
        });
}

void RoutineScheduler::RunEndOfFrame()
{
    RunPass([](RoutineWait w) { return w == RoutineWait::EndOfFrame; });
}

void RoutineScheduler::RunPhysicsStep()
{
    RunPass([](RoutineWait w) { return w == RoutineWait::PhysicsStep; });
}

void RoutineScheduler::Compact()
{
    if (_depth > 0)
        return;
    std::erase_if(_tasks, [](const std::unique_ptr<Task>& t) { return t->done; });
}

} // namespace engine
