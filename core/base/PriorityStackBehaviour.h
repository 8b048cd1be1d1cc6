#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/Objects.h"
#include "engine/object/TypeBuilder.h" // its field is described in the header

#include <algorithm>

// Several live objects of T; the one created last acts, and when it goes the next older one acts again.
template <typename T>
class PriorityStackBehaviour : public engine::Behaviour
{
public:
    using Super = engine::Behaviour;
    static const engine::TypeInfo& StaticType()
    {
        static const engine::TypeInfo& info = engine::MakeTypeInfo<PriorityStackBehaviour<T>>("PriorityStackBehaviour");
        return info;
    }
    const engine::TypeInfo& Type() const override { return StaticType(); }
    static void Describe(engine::TypeBuilder<PriorityStackBehaviour<T>>& type)
    {
        type.Field("priorityNumber", &PriorityStackBehaviour<T>::priorityNumber);
    }

    // Looked up at every call: the live object with the highest number (the first found among equals).
    static T* Instance()
    {
        T* best = nullptr;
        for (T* candidate : engine::FindObjectsOfType<T>())
            if (!best || candidate->priorityNumber > best->priorityNumber)
                best = candidate;
        return best;
    }

    int priorityNumber = 0;

protected:
    PriorityStackBehaviour() = default;
    void Awake() override
    {
        if (!Instance())
        {
            priorityNumber = 0;
            return;
        }
        int highest = 0;
        for (const T* other : engine::FindObjectsOfType<T>())
            highest = std::max(highest, other->priorityNumber);
        priorityNumber = highest + 1;
    }
};
