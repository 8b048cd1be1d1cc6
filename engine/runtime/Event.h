#pragma once

#include "engine/object/Object.h"

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace engine
{

// Listeners added in code. A member listener is removed by the same (target, operation) pair it was added
// with; a listener on an object that has been deleted is skipped and dropped.
template <typename... Args>
class Event
{
public:
    template <typename T>
    void AddListener(T& target, void (T::*operation)(Args...))
    {
        Listener l;
        l.target = &target;
        l.key = KeyOf(operation);
        if constexpr (std::is_base_of_v<Object, T>)
            l.alive = static_cast<const Object&>(target).Handle();
        l.call = [&target, operation](Args... args) { (target.*operation)(args...); };
        _listeners.push_back(std::move(l));
    }

    template <typename T>
    void RemoveListener(T& target, void (T::*operation)(Args...))
    {
        const auto key = KeyOf(operation);
        for (auto& l : _listeners)
            if (l.target == &target && l.key == key)
            {
                l.removed = true;
                break;
            }
        Prune();
    }

    // A plain function; the returned id removes it.
    int AddListener(std::function<void(Args...)> call)
    {
        Listener l;
        l.id = ++_lastId;
        l.call = std::move(call);
        _listeners.push_back(std::move(l));
        return l.id;
    }
    void RemoveListener(int id)
    {
        for (auto& l : _listeners)
            if (l.id == id)
                l.removed = true;
        Prune();
    }
    void RemoveAllListeners()
    {
        for (auto& l : _listeners)
            l.removed = true;
        Prune();
    }
    std::size_t ListenerCount() const { return _listeners.size(); }

    // Listeners added during the call wait for the next one; removed ones are skipped at once.
    void Invoke(Args... args)
    {
        ++_invoking;
        const std::size_t count = _listeners.size();
        for (std::size_t i = 0; i < count; ++i)
        {
            if (_listeners[i].removed)
                continue;
            if (_listeners[i].target && _listeners[i].alive.use_count() && !_listeners[i].alive->object)
            {
                _listeners[i].removed = true;
                continue;
            }
            auto call = _listeners[i].call; // the call may add listeners and move the vector
            call(args...);
        }
        --_invoking;
        Prune();
    }

private:
    using Key = std::array<unsigned char, 2 * sizeof(void*)>;
    struct Listener
    {
        const void* target = nullptr;
        std::shared_ptr<ObjectHandle> alive;
        Key key{};
        int id = 0;
        std::function<void(Args...)> call;
        bool removed = false;
    };

    template <typename M>
    static Key KeyOf(M operation)
    {
        static_assert(sizeof(M) <= sizeof(Key));
        Key key{};
        std::memcpy(key.data(), &operation, sizeof(M));
        return key;
    }
    void Prune()
    {
        if (_invoking == 0)
            std::erase_if(_listeners, [](const Listener& l) { return l.removed; });
    }

    std::vector<Listener> _listeners;
    int _lastId = 0;
    int _invoking = 0;
};

} // namespace engine
