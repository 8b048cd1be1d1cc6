#pragma once

#include "engine/object/Object.h"

#include <memory>
#include <type_traits>

namespace engine
{

// A weak reference to an object or component: reads as none once its target is deleted (at the end of the
// frame in which it was destroyed). Every field that names another object holds one of these.
template <typename T>
class Ref
{
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    Ref(T& target) { Reset(&target); }
    template <typename U>
    requires std::is_base_of_v<T, U> Ref(const Ref<U>& other) { Reset(other.Get()); }

    void Reset(T* target = nullptr)
    {
        if (!target)
        {
            _handle.reset();
            _target = nullptr;
            return;
        }
        const Object* object = target;
        _handle = object->Handle();
        _target = target;
    }

    // None once the target is gone; valid for the current call only.
    T* Get() const { return _handle && _handle->object ? _target : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsAlive() const { return Get() != nullptr; }

    // Two refs are equal when they name the same target (two dead refs are equal too).
    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    std::shared_ptr<ObjectHandle> _handle;
    T* _target = nullptr; // cast once at assignment: T may not be the first base of the object
};

} // namespace engine
