/*
 * Runs coroutines as tasks, from their first step to their end. StartTask registers a task and
 * runs it at once through Resume; AfterStep then looks at what the body awaits and queues the
 * task, starts the awaited part, or ends the task through Finish. RunPass empties the queue of one
 * phase and resumes the tasks that are ready. A step may start or stop other routines, so done
 * tasks stay in memory while _depth is above zero, and Compact frees them once the outermost call
 * has unwound.
 */
#include "engine/runtime/RoutineScheduler.h"

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Log.h"

#include <algorithm>
#include <exception>

namespace engine
{

// Tasks hold bare coroutine handles, so the frames have to be destroyed through Finish before
// _tasks goes.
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
    // The body may have ended in its first step. Id 0 is never given out, as _nextId starts at 1,
    // so it can stand for no routine.
    return RoutineHandle{IsRunning(RoutineHandle{id}) ? id : 0};
}

RoutineScheduler::Task* RoutineScheduler::Find(std::uint64_t id) const
{
    const auto it = _byId.find(id);
    return it == _byId.end() ? nullptr : it->second;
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
    ++_perOwner[&owner];
    if (Task* parentTask = Find(parent))
    {
        parentTask->children.push_back(ref.id);
        ref.waiters.push_back(parent); // before its first step, which may already end it
    }
    _tasks.push_back(std::move(task));
    ++_depth;
    Resume(ref);
    --_depth;
    // Read before Compact, which may free the task if it has already ended.
    const std::uint64_t id = ref.id;
    Compact();
    return id;
}

void RoutineScheduler::Resume(Task& task)
{
    auto& promise = task.handle.promise();
    promise.wait = RoutineWait::None;
    if (promise.condition)
        promise.condition = nullptr;
    promise.operation.reset();
    task.running = true;
    task.handle.resume();
    task.running = false;
    AfterStep(task);
}

void RoutineScheduler::Enqueue(Task& task)
{
    switch (task.handle.promise().wait)
    {
    case RoutineWait::NextFrame:
    case RoutineWait::Seconds:
    case RoutineWait::Condition:
    case RoutineWait::Async:
        _queues[FRAME_QUEUE].push_back(&task);
        break;
    case RoutineWait::EndOfFrame:
        _queues[END_OF_FRAME_QUEUE].push_back(&task);
        break;
    case RoutineWait::PhysicsStep:
        _queues[PHYSICS_QUEUE].push_back(&task);
        break;
    case RoutineWait::None:
    // A task awaiting a routine joins no queue; the Finish of that routine resumes it.
    case RoutineWait::Routine:
        break;
    }
}

void RoutineScheduler::AfterStep(Task& task)
{
    auto& promise = task.handle.promise();
    // The error stops here: it is logged, and routines awaiting this one go on as after a normal
    // end.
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
    if (promise.wait != RoutineWait::Routine)
    {
        Enqueue(task);
        return;
    }
    if (promise.child)
    {
        const auto child = Routine::Handle::from_address(std::exchange(promise.child, {}).address());
        promise.waitingFor = _nextId; // the id the child is about to get
        // If the part ends in its first step, its Finish resumes this task inside this call, so
        // task may already be done on return.
        StartTask(*task.owner, task.name, child, task.id);
        return;
    }
    Task* target = Find(promise.waitingFor);
    if (target && !target->done && !target->stopRequested)
        target->waiters.push_back(task.id);
    else
        Resume(task); // the awaited routine is already over
}

void RoutineScheduler::Finish(Task& task)
{
    if (task.done)
        return;
    task.done = true;
    ++_finished;
    if (task.handle)
        task.handle.destroy();
    task.handle = {};
    // Taken out of _byId before the parts are stopped: a part lists this task as a waiter, and
    // finding it would lead to a look into the destroyed coroutine.
    _byId.erase(task.id);
    if (--_perOwner[task.owner] <= 0)
        _perOwner.erase(task.owner);
    ++_depth;
    // A part awaited by value ends with its parent; a routine that awaited this one goes on at once.
    if (task.stopRequested)
        for (const std::uint64_t child : task.children)
            if (Task* c = Find(child))
                StopTask(*c);
    for (const std::uint64_t waiterId : task.waiters)
    {
        // A waiter may have been stopped or moved on since it signed up, so just those still
        // suspended on this id resume.
        Task* waiter = Find(waiterId);
        if (waiter && !waiter->running && waiter->handle.promise().wait == RoutineWait::Routine &&
            waiter->handle.promise().waitingFor == task.id)
            Resume(*waiter);
    }
    --_depth;
}

void RoutineScheduler::StopTask(Task& task)
{
    if (task.done)
        return;
    task.stopRequested = true;
    // A body can stop its own routine, and a coroutine frame must not be destroyed while it
    // executes, so AfterStep does it later.
    if (task.running)
        return; // ends when its current step returns
    Finish(task);
}

void RoutineScheduler::Stop(RoutineHandle handle)
{
    if (Task* task = Find(handle.id))
        StopTask(*task);
    Compact();
}

void RoutineScheduler::Stop(const Component& owner, std::string_view name)
{
    if (!_perOwner.contains(&owner))
        return;
    // Indexed, because ending a routine can resume a waiter that starts another and grows _tasks.
    // Parts carry their parent's name and end with it, so they are passed over here.
    for (std::size_t i = 0; i < _tasks.size(); ++i)
        if (_tasks[i]->owner == &owner && _tasks[i]->name == name && _tasks[i]->parent == 0)
            StopTask(*_tasks[i]);
    Compact();
}

void RoutineScheduler::StopAll(const Component& owner)
{
    if (!_perOwner.contains(&owner))
        return;
    // A parent enters _tasks before its parts, so it is stopped first and the end of a part does
    // not wake it.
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
    const Task* task = Find(handle.id);
    return task && !task->done && !task->stopRequested;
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
    // The shared handle is checked before owner is touched, as the raw pointer may outlive its
    // component.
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
        // A task queued in frame 10 is ready from frame 11 at the earliest, so even a wait of zero
        // seconds costs a frame. The clock is the scaled one: a time scale of 0 holds this wait.
        return task.queuedFrame < Time::frameCount() && Time::time() >= promise.until;
    case RoutineWait::Condition:
        return task.queuedFrame < Time::frameCount() && (!promise.condition || promise.condition());
    case RoutineWait::Async:
        return task.queuedFrame < Time::frameCount() && (!promise.operation || promise.operation->IsDone());
    case RoutineWait::EndOfFrame:
    case RoutineWait::PhysicsStep:
        // Each pass has its own number: a task queued in pass 7 is ready in pass 8, even within
        // the same frame.
        return task.queuedPass < _pass;
    case RoutineWait::None:
    case RoutineWait::Routine:
        return false;
    }
    return false;
}

void RoutineScheduler::RunPass(Queue queue)
{
    ++_pass;
    ++_depth;
    // Routines that suspend again during the pass join the queue for a later pass.
    std::vector<Task*> current;
    current.swap(_queues[queue]);
    for (Task* task : current)
    {
        // An earlier task in this pass may have ended this one; the raised _depth keeps its memory
        // readable.
        if (task->done || task->running)
            continue;
        if (!OwnerCanRun(*task))
            StopTask(*task);
        else if (Ready(*task))
            Resume(*task);
        else
            _queues[queue].push_back(task);
    }
    --_depth;
    Compact();
}

void RoutineScheduler::RunFramePhase()
{
    RunPass(FRAME_QUEUE);
}
void RoutineScheduler::RunEndOfFrame()
{
    RunPass(END_OF_FRAME_QUEUE);
}
void RoutineScheduler::RunPhysicsStep()
{
    RunPass(PHYSICS_QUEUE);
}

void RoutineScheduler::Compact()
{
    if (_depth > 0 || _finished == 0)
        return;
    // The queues go first, since their pointers are read here and erasing from _tasks frees what
    // they point to.
    for (auto& queue : _queues)
        std::erase_if(queue, [](const Task* t) { return t->done; });
    std::erase_if(_tasks, [](const std::unique_ptr<Task>& t) { return t->done; });
    _finished = 0;
}

} // namespace engine
