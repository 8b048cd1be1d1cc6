#pragma once

#include "engine/object/Object.h"
#include "engine/runtime/Routine.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine
{

class Component;

// Runs every live routine at the phases of the frame it waits for. A routine belongs to a component; it ends
// when that component or its object is destroyed or the object is deactivated, never merely when the
// component is disabled.
class RoutineScheduler
{
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the body up to its first wait before returning. A routine that ended there yields a handle that
    // is no longer running.
    RoutineHandle Start(Component& owner, std::string_view name, Routine routine);

    void Stop(RoutineHandle handle);
    void Stop(const Component& owner, std::string_view name); // every routine of that name
    void StopAll(const Component& owner);
    bool IsRunning(RoutineHandle handle) const;
    int Count() const; // live routines
    int Count(const Component& owner, std::string_view name) const;

    // The frame's phases.
    void RunFramePhase(); // next frame, seconds, conditions, operations
    void RunEndOfFrame();
    void RunPhysicsStep();
    void StopEverything();

private:
    struct Task
    {
        std::uint64_t id = 0;
        Routine::Handle handle;
        const Component* owner = nullptr;
        std::shared_ptr<ObjectHandle> ownerAlive;
        std::string name;
        std::uint64_t parent = 0; // a routine awaited by value belongs to the routine that awaits it
        std::int64_t queuedFrame = 0;
        std::uint64_t queuedPass = 0;
        std::vector<std::uint64_t> children; // parts awaited by value
        std::vector<std::uint64_t> waiters;  // routines awaiting this one
        bool running = false;
        bool stopRequested = false;
        bool done = false;
    };
    enum Queue
    {
        FRAME_QUEUE,
        END_OF_FRAME_QUEUE,
        PHYSICS_QUEUE,
        QUEUE_COUNT
    };

    std::uint64_t StartTask(const Component& owner, std::string_view name, Routine::Handle handle,
                            std::uint64_t parent);
    void Resume(Task& task);
    void AfterStep(Task& task);
    void Finish(Task& task);
    void StopTask(Task& task);
    bool OwnerCanRun(const Task& task) const;
    bool Ready(const Task& task) const;
    void RunPass(Queue queue);
    void Enqueue(Task& task);
    Task* Find(std::uint64_t id) const;
    void Compact();

    std::vector<std::unique_ptr<Task>> _tasks;
    std::unordered_map<std::uint64_t, Task*> _byId;
    std::vector<Task*> _queues[QUEUE_COUNT]; // suspended routines by the phase that may resume them
    std::unordered_map<const Component*, int> _perOwner;
    std::size_t _finished = 0; // done tasks not yet compacted away
    std::uint64_t _nextId = 1;
    std::uint64_t _pass = 0;
    int _depth = 0; // nesting of passes and starts; compaction waits for the outermost
};

} // namespace engine
