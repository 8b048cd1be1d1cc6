#pragma once

#include "core/base/BehaviourWithInit.h"
#include "engine/object/Objects.h"
#include "engine/object/Ref.h"
#include "engine/object/TypeInfo.h"
#include "engine/runtime/Log.h"

// One live object of T that anybody reaches through Instance(); a duplicate removes itself when it is created.
template <typename T>
class SingletonBehaviour : public BehaviourWithInit
{
public:
    using Super = BehaviourWithInit;
    static const engine::TypeInfo& StaticType()
    {
        // Describes nothing of its own, so it needs no TypeBuilder.
        static const engine::TypeInfo& info = []() -> const engine::TypeInfo&
        {
            static engine::TypeInfo described;
            engine::InitTypeInfo<SingletonBehaviour<T>>(described, "SingletonBehaviour");
            return described;
        }();
        return info;
    }
    const engine::TypeInfo& Type() const override { return StaticType(); }
    static void Describe(engine::TypeBuilder<SingletonBehaviour<T>>&) {}

    // The cached object while it lives (active or not); otherwise the first live one found, whose Init then
    // runs once. None, with a warning, when there is none.
    static T* Instance()
    {
        if (T* cached = instance.Get())
            return cached;
        T* found = engine::FindObjectOfType<T>();
        instance.Reset(found);
        if (!found)
        {
            engine::Log::Warning(T::StaticType().name + "is nothing");
            return nullptr;
        }
        found->InitIfNeeded();
        return found;
    }

    // True when this is the instance; otherwise destroys this component, or its whole object when
    // destroyObject() says so, and returns false.
    virtual bool CheckInstance()
    {
        if (Instance() == static_cast<const SingletonBehaviour*>(this))
            return true;
        if (destroyObject())
            engine::Destroy(GetGameObject());
        else
            engine::Destroy(*this);
        return false;
    }

    virtual bool destroyObject() const { return false; }

protected:
    SingletonBehaviour() = default;
    void Awake() override { CheckInstance(); }

private:
    static inline engine::Ref<T> instance;
};
