#pragma once

#include "engine/runtime/Time.h"

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine
{

// Something that finishes later (a scene load, a download); a routine can wait for it.
class AsyncOperation
{
public:
    virtual ~AsyncOperation() = default;
    virtual bool IsDone() const = 0;
};

enum class RoutineWait
{
    None,
    NextFrame,
    Seconds,
    EndOfFrame,
    PhysicsStep,
    Condition,
    Routine,
    Async
};

// A resumable routine: a C++20 coroutine that waits with co_await. It does nothing until a component starts
// it; the body then runs synchronously up to its first wait.
class [[nodiscard]] Routine
{
public:
    struct promise_type
    {
        RoutineWait wait = RoutineWait::None;
        double until = 0.0;
        std::function<bool()> condition;
        std::uint64_t waitingFor = 0;  // id of a running routine
        std::coroutine_handle<> child; // a routine awaited by value, for the scheduler to start
        std::shared_ptr<const AsyncOperation> operation;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept
    {
        if (this != &other)
        {
            Reset();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(_handle); }
    Handle Release() { return std::exchange(_handle, {}); }

    // Awaiting a routine value runs it as a part of the awaiting routine, which resumes when it ends.
    auto operator co_await() &&;

private:
    explicit Routine(Handle handle) : _handle(handle) {}
    void Reset()
    {
        if (_handle)
            _handle.destroy();
        _handle = {};
    }
    Handle _handle;
};

namespace routine_detail
{
struct Suspend
{
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
};
} // namespace routine_detail

struct NextFrame : routine_detail::Suspend
{
    void await_suspend(Routine::Handle h) const { h.promise().wait = RoutineWait::NextFrame; }
};

// Seconds of game time (scaled).
struct WaitSeconds : routine_detail::Suspend
{
    explicit WaitSeconds(float s) : seconds(s) {}
    float seconds;
    void await_suspend(Routine::Handle h) const
    {
        h.promise().wait = RoutineWait::Seconds;
        h.promise().until = Time::time() + seconds;
    }
};

// After this frame's drawing.
struct WaitEndOfFrame : routine_detail::Suspend
{
    void await_suspend(Routine::Handle h) const { h.promise().wait = RoutineWait::EndOfFrame; }
};

// After the next physics step's simulation and contact callbacks.
struct WaitPhysicsStep : routine_detail::Suspend
{
    void await_suspend(Routine::Handle h) const { h.promise().wait = RoutineWait::PhysicsStep; }
};

// Checked once a frame, from the next frame on. Name a condition that captures anything with a destructor (a
// shared_ptr, a string) before awaiting it: GCC 12 destroys such a lambda twice when it is written inside the
// co_await expression itself.
struct WaitUntil : routine_detail::Suspend
{
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
    void await_suspend(Routine::Handle h)
    {
        h.promise().wait = RoutineWait::Condition;
        h.promise().condition = std::move(condition);
    }
};

struct WaitWhile : routine_detail::Suspend
{
    explicit WaitWhile(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
    void await_suspend(Routine::Handle h)
    {
        h.promise().wait = RoutineWait::Condition;
        h.promise().condition = [c = std::move(condition)] { return !c(); };
    }
};

// Resumes once the operation reports done (checked once a frame). The operation is kept alive meanwhile.
struct WaitFor : routine_detail::Suspend
{
    explicit WaitFor(std::shared_ptr<const AsyncOperation> op) : operation(std::move(op)) {}
    std::shared_ptr<const AsyncOperation> operation;
    void await_suspend(Routine::Handle h)
    {
        h.promise().wait = RoutineWait::Async;
        h.promise().operation = std::move(operation);
    }
};

// Names a started routine. Awaiting it waits until it ends (at once if it already has).
struct RoutineHandle
{
    std::uint64_t id = 0;

    explicit operator bool() const { return id != 0; }
    friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;

    bool await_ready() const noexcept;
    void await_suspend(Routine::Handle h) const
    {
        h.promise().wait = RoutineWait::Routine;
        h.promise().waitingFor = id;
    }
    void await_resume() const noexcept {}
};

inline auto Routine::operator co_await() &&
{
    struct Awaiter : routine_detail::Suspend
    {
        Handle child;
        void await_suspend(Handle h)
        {
            h.promise().wait = RoutineWait::Routine;
            h.promise().child = std::exchange(child, {});
        }
        ~Awaiter()
        {
            if (child)
                child.destroy();
        }
    };
    return Awaiter{{}, Release()};
}

} // namespace engine
